// Moving the save to a new phone: the old phone leaves its whole save on the server under its
// id; the new phone enters that id, takes the save, gets a new id of its own and starts again.
#include <charconv>

#include "core/net/device.h"
#include "core/net/save_text.h"
#include "core/net/server_answers.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_panel.h"

namespace pikorin {

namespace {
constexpr const char* kModelChangePath = "api/modelChange/modelChange.php";
}  // namespace

std::string SettingsPanel::nextModelChangeUid(const std::string& uid) {
  const std::size_t dot = uid.find('.');
  if (dot == std::string::npos) return uid + ".2";
  const std::size_t end = uid.find('.', dot + 1);
  const std::string part = uid.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  long long n = 0;
  const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
  // A count that is no whole number (or none at all) stands for the first move.
  if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || n < 1) n = 1;
  return uid.substr(0, dot) + "." + std::to_string(n + 1);
}

void SettingsPanel::onKisyuHen() {
  const bool e = c_.isEnglish;
  c_.ui.dialogs.showDialog3(e ? "Select your needs." : "処理を選択してください",
                            e ? "Model change from this phone" : "機種変更\nしに行く",
                            e ? "Model change to this phone" : "機種変更\nされてきた", e ? "CANCEL" : "キャンセル",
                            [this] { onModelChangeStart(); }, [this] { onModelChangeGoal(); });
}

void SettingsPanel::onModelChangeStart() {
  if (c_.save.loadLocal("isModelChanged").truthy())
    return tell("This phone data is already model changed. Therefore, you can't model change from this phone.",
                "すでに機種変更されているため、この端末からは機種変更できません。");
  sendModelChangeStart();
}

void SettingsPanel::sendModelChangeStart() {
  postAccount(kModelChangePath,
              std::make_shared<Record>(Record{{"allData", c_.services.getAllSaveDataStr()}, {"modelChangeStart", true}}),
              [this](const std::string&) { onCompModelChangeStart(); });
}

void SettingsPanel::onCompModelChangeStart() {
  const bool e = c_.isEnglish;
  const std::string id = "<font size='50'><font color='#FFFF00'>" + c_.uid + "</font></font>\n";
  c_.ui.dialogs.showDialog3(
      e ? "<font size='34'>Plz input this ID\nfor your new Smart Phone</font>\n\n" + id
        : "<font size='34'>このIDを機種変更後の\nスマフォに入力してください</font>\n\n" + id,
      e ? "COPY" : "コピー", e ? "MAIL" : "メール", e ? "CANCEL" : "キャンセル", [this] { copyId(); },
      [this] {
        const std::string title = c_.isEnglish ? "Pikorin" : "ピコリン";
        c_.device.mailTo("", title + (c_.isEnglish ? "'s model change ID" : "の機種変更ID"),
                         (c_.isEnglish ? "Model change ID" : "機種変更ID\n") + c_.uid);
      });
}

void SettingsPanel::onModelChangeGoal() {
  askCode("Plz input model change ID", "機種変更IDを入力してください",
          [this](const std::string& typed) { sendModelChange(typed); });
}

void SettingsPanel::sendModelChange(const std::string& typed) {
  const std::string id = cleanCode(typed);
  if (id.empty()) return tell("Plz input correct ID", "正しいIDを入力してください");
  if (id == c_.uid) return tell("You can not modelchange same device..", "同じ端末に機種変更はできません。。");
  postAccount(kModelChangePath, std::make_shared<Record>(Record{{"modelChangeID", id}}),
              [this](const std::string& reply) { onLoadModelChange(reply); });
}

void SettingsPanel::onLoadModelChange(const std::string& reply) {
  if (RemBlank(reply).empty()) return tell("Model Change date is not exist.", "機種変更元データが\nありませんでした");
  // The answer is the old phone's backup text: read as a backup, its texts stay texts (a name
  // "007" stays "007"), which a patch reading would turn into numbers.
  restoreSaveText(c_.save, remBOM(reply));
  // This phone's own id, not the one the old save brought: each move into it counts on.
  c_.uid = nextModelChangeUid(c_.uid);
  c_.save.saveLocal("uid", c_.uid);
  saveDailyRankingAfterRestore(c_.save);
  c_.save.flushLocal();
  tell("Done!\nApp is automatically terminated.\nPlease restart app.\nSorry to trouble you.",
       "データを機種変更しました！\nアプリを自動的に終了します。\nお手数ですがアプリを再起動してください。",
       [this] { c_.services.reboot(); });
}

}  // namespace pikorin
