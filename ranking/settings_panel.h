#pragma once
// The settings panel: the player's switches (music, effects, reminders, damage numbers, small
// characters, the continue screen), the language change, the links (share, rate, help, support
// mail) and the account services behind it: invite codes, moving the save to a new phone,
// restoring the server backup and the compensation the server prepared.

#include <functional>
#include <memory>
#include <string>

#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/ui/dialogs/dialogs.h"

namespace pikorin {

class Battle;
class Clip;
class DailyChecks;
class Device;
class GameSound;
class LoginNews;
class Toolkit;

// The settings screen as the battle's settings button opens it.
class SettingsScreen {
 public:
  virtual ~SettingsScreen() = default;
  virtual void showSetting() = 0;
};

// What the panel asks of the services that live beside the ranking: the backup (the whole save
// as text, the restore offer, ending the app so that it starts again), the reminders, the share
// panel with its one-time invite text, and the banners around the screens.
class SettingsServices {
 public:
  virtual ~SettingsServices() = default;
  virtual std::string getAllSaveDataStr() = 0;
  virtual void checkRepairAllData(bool isFromSetting) = 0;
  virtual void reboot() = 0;
  virtual void initLocalNotification() = 0;
  virtual void removeAllLocalNotification() = 0;
  // Opens the share panel, which takes its picture of the screen as it stands at once.
  virtual void showShareConfirm() = 0;
  // The next share text is msg, once.
  virtual void setInviteTweet(const std::string& msg) = 0;
  virtual void showFooterBanner() = 0;
  virtual void showLargeBanner() = 0;
};

struct SettingsContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  ServerClient& server;
  Device& device;
  Battle& battle;
  DailyChecks& daily;
  LoginNews& login;      // the row of app icons
  std::string& uid;      // the player id the root holds; a move to this phone gives a new one
  const double& volume;  // the volume music and effects come back at
  bool isEnglish;
  SettingsServices& services;
};

class SettingsPanel final : public SettingsScreen {
 public:
  explicit SettingsPanel(SettingsContext context) : c_(context) {}
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;

  // Opens a new panel in front of the hidden battle screen (replacing one still open).
  void showSetting() override;
  void initSetting();

  // The open panel (`Setting`), none while closed; `_isUI` while it covers the battle.
  std::shared_ptr<Clip> Setting;
  bool _isUI = false;

  // --- the switches ---
  void onBGM();
  void onSE();
  void onNotice();
  void onPowerSafe();
  void onPowerSafe2();
  void onContinue();
  void onLang();

  // --- the account services ---
  void onInvitaion();
  void onInvite();
  void onInvited();
  void checkInvitationCode(const std::string& typed);
  void onLoadInvited(const std::string& reply);
  void onKisyuHen();
  void onModelChangeStart();
  void sendModelChangeStart();
  void onCompModelChangeStart();
  void onModelChangeGoal();
  void sendModelChange(const std::string& typed);
  void onLoadModelChange(const std::string& reply);
  void onRepairAll();
  void onRepair();
  void onRecovery(const std::string& s);

  // The player id after a move to this phone: "x" becomes "x.2", "x.N" becomes "x.N+1" (a part
  // after the first "." that is no whole number counts as 1).
  static std::string nextModelChangeUid(const std::string& uid);

  // The longest invite code or model change ID the inputs take.
  static constexpr int kMaxCodeChars = 64;
  // How long a finished compensation waits for the server to hear of it before the app ends.
  static constexpr double kReportWaitSec = 5;

 private:
  void onShare();
  void onClose();
  void showSwitches();
  // Toggles the key and shows the switch's new frame (with the select or cancel sound unless
  // told otherwise); true when the key is now on.
  bool toggle(const char* key, const char* button, bool withSound = true);
  // Shows a one-button dialog in the run's language.
  void tell(const std::string& en, const std::string& ja, Dialogs::DialogCall then = {});
  // An input dialog for a code or an ID: OK hands the typed text on.
  void askCode(const std::string& en, const std::string& ja, std::function<void(const std::string&)> onOK);
  // Posts one request of the account services with their fields; the loader covers it unless
  // quiet. A 2xx reply goes to reply; any other answer or a network error ends the loader and
  // shows the network error dialog (failed runs after, when given).
  void postAccount(const std::string& path, RecordRef own, std::function<void(const std::string&)> reply,
                   bool quiet = false, bool isEnd = true, std::function<void()> failed = {});
  // The code or ID as the player meant it: without blanks, tabs and line ends.
  static std::string cleanCode(const std::string& typed);
  void copyId();
  void endAfterReport();

  SettingsContext c_;
  bool reportAnswered_ = false;  // the server has heard that the compensation was applied
  bool ending_ = false;          // the app is about to end after a compensation
};

}  // namespace pikorin
