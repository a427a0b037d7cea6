// The requests of the account services and the inputs they read a code or an ID from.
#include <memory>

#include "battle/battle.h"
#include "core/net/device.h"
#include "core/net/server_answers.h"
#include "core/text/text_clean.h"
#include "core/ui/text_entry.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_panel.h"

namespace pikorin {

void SettingsPanel::postAccount(const std::string& path, RecordRef own, std::function<void(const std::string&)> reply,
                                bool quiet, bool isEnd, std::function<void()> failed) {
  RecordRef form = own ? std::move(own) : std::make_shared<Record>();
  form->set("uid", c_.uid);
  form->set("analitcsUID", c_.device.getAnalitcsUID());
  form->set("coin", c_.save.loadLocal("coin"));
  // What the stage and the level mean here: the stage played and the tap level.
  form->set("stage", c_.battle._stageNo);
  form->set("lv", c_.save.loadLocal("tapLv"));
  if (isEnd) form->set("isEnd", true);
  if (!quiet) c_.ui.dialogs.showLoader();
  // A failure says so at once rather than leaving the player to wait out the loader; an error
  // page is never read as an answer (a proxy's page would land in the store as patch lines).
  auto fail = [this, quiet, failed] {
    if (!quiet) c_.ui.dialogs.endLoader();
    if (failed) return failed();
    c_.ui.dialogs.showDialogNetworkError();
  };
  c_.server.loadTxt(
      c_.server._DOMAIN + path,
      [this, quiet, reply = std::move(reply), fail](const std::string& text, int status) {
        if (!isSuccessStatus(status) || isServerError(text)) return fail();
        if (!quiet) c_.ui.dialogs.endLoader();
        reply(text);
      },
      [fail](std::optional<std::string>) { fail(); }, std::move(form));
}

void SettingsPanel::askCode(const std::string& en, const std::string& ja, std::function<void(const std::string&)> onOK) {
  auto box = std::make_shared<Dialogs::DialogBox>();
  *box = c_.ui.dialogs.showDialogInput(
      c_.isEnglish ? en : ja, [box, onOK = std::move(onOK)] { onOK(Dialogs::inputTextOf(*box)); }, [] {});
  if (auto body = *box ? (*box)->child<Clip>("Body") : nullptr)
    if (auto field = body->child<TextField>("input_txt")) field->vars.set(TextEntry::kMaxCharsKey, kMaxCodeChars);
}

std::string SettingsPanel::cleanCode(const std::string& typed) { return RemBlank(typed); }

void SettingsPanel::copyId() {
  if (c_.device.copyTxt(c_.uid))
    tell("copy text\nDone!", "コピーしました!");
  else
    tell("The text could not be copied.", "コピーできませんでした。");
}

}  // namespace pikorin
