#pragma once
// The login at boot: the icon row and the news the server sends, or the last reply it sent
// when the server cannot be reached.

#include <cstddef>
#include <string>

#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/icon_row.h"
#include "core/net/server_client.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/toolkit.h"

namespace pikorin {

// Turns a picture file's bytes into pixels; none when it cannot (or no decoder is at hand).
using PictureDecoder = std::function<std::shared_ptr<BitmapData>(const Bytes& file)>;

class LoginNews {
 public:
  static constexpr double kRestY = -80;  // the icon row's place above the top of the screen
  static constexpr double kNewsY = 200;  // while the news dialog is open

  LoginNews(ServerClient& server, LocalSave& save, Device& device, Toolkit& ui, bool isEnglish,
            PictureDecoder decodePicture = {})
      : server_(server), save_(save), device_(device), ui_(ui), _isEnglish(isEnglish),
        decodePicture_(std::move(decodePicture)) {}

  // Logs in once per run.
  void initLogin();
  // The icon row: a clip of the root above the screen's top, moved into view by other screens.
  std::shared_ptr<Clip> iconBannerHeader;
  std::vector<IconSlot> iconSlots;
  bool _isValidIconBanner = false;
  // The button of icon slot i: opens its link (http and https only) and tells the analytics.
  void pressIconSlot(std::size_t i);

 private:
  void handleNewsReply(const std::string& reply);
  void fillIconSlot(std::size_t i);
  void showIconSlot(std::size_t i);
  void showNews(const std::string& news);

  ServerClient& server_;
  LocalSave& save_;
  Device& device_;
  Toolkit& ui_;
  const bool _isEnglish;
  PictureDecoder decodePicture_;
};

}  // namespace pikorin
