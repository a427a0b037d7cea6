#pragma once
// The login at boot: the icon row and the news the server sends, or the last reply it sent
// when the server cannot be reached.

#include <cstddef>
#include <string>

#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/icon_row.h"
#include "core/net/server_client.h"
#include "core/ui/dialogs/dialogs.h"

namespace pikorin {

class LoginNews {
 public:
  LoginNews(ServerClient& server, LocalSave& save, Device& device, Dialogs& dialogs, bool isEnglish)
      : server_(server), save_(save), device_(device), dialogs_(dialogs), _isEnglish(isEnglish) {}

  // Logs in once per run.
  void initLogin();
  // The icon row above the screen's top (y -80), moved into view by other screens.
  IconRow iconBannerHeader;
  bool _isValidIconBanner = false;
  // The button of icon slot i: opens its link (http and https only) and tells the analytics.
  void pressIconSlot(std::size_t i);

 private:
  void handleNewsReply(const std::string& reply);
  void fillIconSlot(std::size_t i);
  void showNews(const std::string& news);

  ServerClient& server_;
  LocalSave& save_;
  Device& device_;
  Dialogs& dialogs_;
  const bool _isEnglish;
};

}  // namespace pikorin
