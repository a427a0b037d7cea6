#pragma once
// The backup of the save on the game server: the upload when the app is left and after gem
// payments, and the restore offered on a first run (and from the settings) that brings a
// backup of this device back once the player names its owner.

#include <string>

#include "battle/later_parts.h"
#include "core/app_restart.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/save_text.h"
#include "core/net/server_client.h"
#include "core/ui/toolkit.h"

namespace pikorin {

struct ServerBackupContext {
  LocalSave& save;
  ServerClient& server;
  Device& device;
  Toolkit& ui;
  bool isEnglish;
  const int& stageNo;        // the current stage
  const std::string& uid;    // the player id the root holds
  bool& isFirstBoot2;        // the first upload of a first run is not yet sent
  AppRestart* restart;       // none: the reboot is only noted
};

class ServerBackup final : public Backup {
 public:
  explicit ServerBackup(ServerBackupContext context) : c_(context) {}
  ServerBackup(const ServerBackup&) = delete;
  ServerBackup& operator=(const ServerBackup&) = delete;

  // The backup text of the store as it stands now.
  std::string getAllSaveDataStr();
  // Uploads the backup. Unforced: not during the first start, not within 10 s of the last send.
  void sendAllData(bool isForce = false) override;
  // Asks the server whether it holds a backup of this device worth offering, and if so asks the
  // player for the name of its owner; the server hands the backup over only for that name.
  void checkRepairAllData(bool isFromSetting = false);
  // Ends the app so that the restored save boots; holds every write and send until then.
  void reboot();
  // A restore is written and only the reboot is left: nothing may flush or send any more.
  bool isRebootPending() const { return rebootPending_; }
  bool rebooted() const { return rebooted_; }

  double _lastSendAllDataTime = 0;

 private:
  void showRepairPrompt(bool isFromSetting);
  void answerPrompt(const std::string& typed, bool isFromSetting);
  void askForBackup(const std::string& typed, const std::string& fileName);
  void restore(const std::string& text);
  RecordRef backupForm();

  ServerBackupContext c_;
  Dialogs::DialogBox prompt_;
  bool rebootPending_ = false;
  bool rebooted_ = false;
};

}  // namespace pikorin
