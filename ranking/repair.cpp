// Restoring the server backup of this phone, and the compensation data the server prepared for
// this player: applied as patch lines, reported back, and the app starts again.
#include <algorithm>

#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_panel.h"

namespace pikorin {

namespace {

constexpr const char* kRepairPath = "api/repair/repair.php";

// Characters, not bytes: a reply of two Japanese characters is as empty as one of two letters.
std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void SettingsPanel::onRepairAll() {
  const Value& name = c_.save.loadLocal("allRepairFIleName");
  if (!name.isText() || name.asText().empty()) return tell("No recovery data for now.", "現在復旧データはありません。");
  c_.services.checkRepairAllData(true);
}

void SettingsPanel::onRepair() {
  postAccount(
      kRepairPath, std::make_shared<Record>(Record{{"is2nd", true}}),
      [this](const std::string& reply) {
        if (characterCount(RemBlank(reply)) <= 2) return tell("No recovery data for now.", "現在補填データはありません。");
        c_.ui.dialogs.showDialog2(c_.isEnglish ? "Do you want to compensation the data?\n\n※require app auto restart."
                                               : "データを補填しますか？\n\n※アプリの再起動が必要です",
                                  [this, reply] { onRecovery(reply); });
      },
      false, false);
}

// The store is on disk before the player is told, and the app ends only once the server has
// heard that the data was applied (or after a while), so it never hands the same data out twice.
void SettingsPanel::onRecovery(const std::string& s) {
  c_.server.saveHotenStr(s);
  c_.save.flushLocal();
  reportAnswered_ = false;
  postAccount(
      kRepairPath, std::make_shared<Record>(Record{{"is2nd", true}}),
      [this](const std::string&) {
        reportAnswered_ = true;
        if (ending_) c_.services.reboot();
      },
      true, true, [] {});
  tell("Done!\nApp is automatically terminated.\nPlease restart app.\nSorry to trouble you.",
       "データを補填しました！\nアプリを自動的に終了します。\nお手数ですがアプリを再起動してください。",
       [this] { endAfterReport(); });
}

void SettingsPanel::endAfterReport() {
  if (ending_) return;
  ending_ = true;
  if (reportAnswered_) return c_.services.reboot();
  c_.ui.dialogs.showLoader(kReportWaitSec);
  c_.ui.delayedCall(kReportWaitSec, [this] {
    if (!reportAnswered_) c_.services.reboot();
  });
}

}  // namespace pikorin
