/*
 * Posts the whole save to the game server as one text and brings it back after a check of the
 * owner's name. A restore takes two requests: checkRepairAllData learns whether a backup is on
 * offer and keeps its file name in the local save, then askForBackup sends that file name with the
 * name the player typed. Only an answer that passes its checks reaches restore, which writes the
 * save and sets rebootPending_. From then on sendAllData returns at once, and what is left is the
 * dialog that leads to reboot.
 */
#include "core/server_backup.h"

#include "characters/zukan_data.h"
#include "core/log.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

constexpr double kSendSpacingMs = 10000;  // unforced uploads at most once in this time

// The stage of a backup answer: its first line, which is its "stageNo" line; 0 without one.
int offeredStage(const std::string& text) {
  // Without a line break find gives npos, and substr then takes the whole text as the first line.
  const std::string first = text.substr(0, text.find('\n'));
  // The prefix is 8 characters long, so "stageNo=57" leaves "57" and gives 57, while a first line
  // with another key gives 0.
  return first.starts_with("stageNo=") ? Value(first.substr(8)).toInt32() : 0;
}

}  // namespace

std::string ServerBackup::getAllSaveDataStr() {
  SaveTextSources sources;
  sources.stageNo = c_.stageNo;
  sources.uid = c_.uid;
  // The two device ids are joined with nothing between them; the language and the version follow
  // as slash-separated parts.
  sources.devRefID = c_.device.getDeviceID() + c_.device.getDevID() + "/lang:" + c_.server.runFlags().lang +
                     "/ver=" + c_.device.getAppVersion();
  sources.charaFrames.reserve(ZukanData::_allArray.size());
  // The frames go in the order of _allArray, one for each character.
  for (const CharaRef& chara : ZukanData::_allArray) sources.charaFrames.push_back(chara->frame);
  // The qualified name picks the free function; unqualified, the call would find this member,
  // which takes no arguments.
  return pikorin::getAllSaveDataStr(c_.save, sources);
}

// Builds a new form on each call, so a caller can add its own fields without touching another
// request. The uid comes from the local save here, while the backup text takes the one the root
// holds.
RecordRef ServerBackup::backupForm() {
  auto form = std::make_shared<Record>();
  form->set("dev_key", c_.device.getDevRealID());
  form->set("uid", c_.save.loadLocal("uid"));
  form->set("userName", c_.save.loadLocal("userName"));
  form->set("dev", c_.save.loadLocal("userName"));  // the backup requests name the player here
  form->set("ver", c_.device.getAppVersion());
  return form;
}

void ServerBackup::sendAllData(bool isForce) {
  if (rebootPending_) return;
  if (!isForce && c_.save.loadNumLocal("bootCount") < 2) return;  // the app's first start
  const double now = c_.server.getNowTime();
  // With a last send at 50000, an unforced call at 58000 is dropped (8000 is under 10000) and one
  // at 60000 goes out.
  if (!isForce && now - _lastSendAllDataTime < kSendSpacingMs) return;
  _lastSendAllDataTime = now;  // a forced send holds the unforced ones back as well
  // Copied before the flag is cleared, because the form below still needs the old value.
  const bool isFirstSend = c_.isFirstBoot2;
  c_.isFirstBoot2 = false;
  RecordRef form = backupForm();
  form->set("isFirstSend", isFirstSend ? "true" : "false");
  form->set("allData", getAllSaveDataStr());
  c_.server.loadTxt(c_.server._DOMAIN + "api/backup/saveBackup.php", [](const std::string&, int) {},
                    [](std::optional<std::string>) {}, form);
}

// Asks whether a backup is on offer. On iOS no request is sent and the player gets a message;
// elsewhere a failed, empty or unsuitable answer ends quietly, without a dialog.
void ServerBackup::checkRepairAllData(bool isFromSetting) {
  if (c_.device.isIOS()) {
    c_.ui.dialogs.showDialog1(c_.isEnglish
                                  ? "Restore data is not exist now. If you have problem, plz send from bug report btn."
                                  : "現在復旧データはありません。何かありましたら、バグ報告よりご連絡ください。");
    return;
  }
  c_.server.loadTxt(
      c_.server._DOMAIN + "api/backup/loadBackup.php",
      [this, isFromSetting](const std::string& s, int status) {
        if (!isSuccessStatus(status) || RemBlank(s).empty()) return;
        if (offeredStage(s) < 2) return;  // a backup from stage 0 or 1 is never offered
        if (s.find("allRepairFileName=") == std::string::npos) return;
        c_.save.saveLocal("allRepairFIleName", saveTextLine(s, "allRepairFileName"));
        c_.save.flushLocal();
        showRepairPrompt(isFromSetting);
      },
      [](std::optional<std::string>) {}, backupForm());
}

void ServerBackup::showRepairPrompt(bool isFromSetting) {
  std::string msg = c_.isEnglish ? "If you play this app in this device, Please input your name, You can repair data."
                                 : "以前この端末で遊んだことがある場合は、ユーザー名を入力してください。データを復旧できます。";
  if (isFromSetting) msg += c_.isEnglish ? " And It is also possible to later in setting page." : "※設定画面からも復旧可能です。";
  // The box is kept in prompt_ because the callback reads the typed text out of it. The name is
  // cleaned and trimmed here, so a name of blanks alone arrives in answerPrompt as empty.
  prompt_ = c_.ui.dialogs.showDialogInput(
      "<font size='22'>" + msg + "</font>",
      [this, isFromSetting] { answerPrompt(trim(getValidName(Dialogs::inputTextOf(prompt_))), isFromSetting); }, {});
}

void ServerBackup::answerPrompt(const std::string& typed, bool isFromSetting) {
  if (typed.empty()) {
    // Closing this message opens the prompt again, with isFromSetting passed along so that the
    // wording stays the same.
    c_.ui.dialogs.showDialog1(c_.isEnglish ? "Please input name." : "名前が入力されていません",
                              [this, isFromSetting] { showRepairPrompt(isFromSetting); });
    return;
  }
  askForBackup(typed, c_.save.loadLocal("allRepairFIleName").toText());
}

// The server hands the whole backup over only when the name is that of its owner.
void ServerBackup::askForBackup(const std::string& typed, const std::string& fileName) {
  RecordRef form = backupForm();
  form->set("repairName", typed);
  form->set("allRepairFileName", fileName);
  c_.server.loadTxt(
      c_.server._DOMAIN + "api/backup/loadBackup.php",
      [this, typed](const std::string& s, int status) {
        if (!isSuccessStatus(status)) return c_.ui.dialogs.showDialogNetworkError();
        // The leading line break makes the key match only at the start of a later line. A stage of
        // 1 is enough here, whereas the offer in checkRepairAllData needs 2.
        const bool whole = offeredStage(s) > 0 && s.find("\nallRepairFileName=") != std::string::npos;
        // The name in the answer is trimmed like the typed one and compared once more on this
        // side; a mismatch gets the same message as a missing backup.
        if (RemBlank(s).empty() || !whole || trim(saveTextLine(s, "userName")) != typed) {
          c_.ui.dialogs.showDialog1(
              c_.isEnglish ? "Inputed user \"" + typed + "\" is not exist.\nIt is also possible to later in setting page."
                           : "入力されたユーザー「" + typed + "」は存在しませんでした。\n※あとで設定画面からも復旧可能です。");
          return;
        }
        restore(s);
      },
      [this](std::optional<std::string>) { c_.ui.dialogs.showDialogNetworkError(); }, form);
}

void ServerBackup::restore(const std::string& text) {
  restoreSaveText(c_.save, text);
  c_.save.flushLocal();
  // The file now holds the restored save. Play goes no further: a later flush, upload or score
  // send would mix this run into it.
  rebootPending_ = true;
  // Must follow flushLocal above: with flushes already held, the restored save would not get to
  // the file.
  c_.save.holdFlushes();
  c_.server.holdRequests();
  c_.ui.tweens.pauseAll();
  trace("backup: restored; the app starts again");
  // Both callbacks lead to reboot, so neither way out of the dialog returns to play.
  c_.ui.dialogs.showDialog1(
      c_.isEnglish ? "Restored!\nplease input reboot app." : "復旧しました!\nお手数ですがアプリを再起動してください。",
      [this] { reboot(); }, [this] { reboot(); });
}

// Also reached from the settings panel without a restore, in which case rebootPending_ stays
// false. The flag is set first, so rebooted() is true even when there is no restart object to
// call.
void ServerBackup::reboot() {
  rebooted_ = true;
  if (c_.restart) c_.restart->reboot();
}

}  // namespace pikorin
