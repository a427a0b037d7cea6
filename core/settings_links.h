#pragma once
// The services the settings panel reaches beside the ranking, as the root owns them: the backup,
// the reminders, the share panel and the banners.

#include <string>

#include "core/ads.h"
#include "core/reminders.h"
#include "core/server_backup.h"
#include "core/share.h"
#include "ranking/settings_panel.h"

namespace pikorin {

class SettingsLinks final : public SettingsServices {
 public:
  SettingsLinks(ServerBackup& backup, Reminders& reminders, Sharing& share, Ads& ads)
      : backup_(backup), reminders_(reminders), share_(share), ads_(ads) {}

  std::string getAllSaveDataStr() override { return backup_.getAllSaveDataStr(); }
  void checkRepairAllData(bool isFromSetting) override { backup_.checkRepairAllData(isFromSetting); }
  void reboot() override { backup_.reboot(); }
  void initLocalNotification() override { reminders_.initLocalNotification(); }
  void removeAllLocalNotification() override { reminders_.removeAllLocalNotification(); }
  void showShareConfirm() override { share_.showShareConfirm(); }
  void setInviteTweet(const std::string& msg) override {
    share_._isInviteTweet = true;
    share_._inviteTweetMsg = msg;
  }
  void showFooterBanner() override { ads_.showFooterBanner(); }
  void showLargeBanner() override { ads_.showLargeBanner(); }

 private:
  ServerBackup& backup_;
  Reminders& reminders_;
  Sharing& share_;
  Ads& ads_;
};

}  // namespace pikorin
