#pragma once
// Sharing a picture of the game with a short text: the share panel with its preview, the capture
// of the screen, the share itself and what it counts towards (the share reward, the hourly offer).
// The desktop has no share service: a share writes the picture into <data-dir>/shares/ and puts
// the text on the clipboard, and a notice names the file.

#include <functional>
#include <memory>
#include <string>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/ads.h"
#include "core/clock.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/settings.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"

namespace pikorin {

// Encodes a bitmap as a JPEG file; false with error set when it cannot.
using JpegWriter = std::function<bool(const BitmapData& bitmap, const std::string& path, int quality, std::string& error)>;

struct SharingContext {
  LocalSave& save;
  Toolkit& ui;
  Device& device;
  const Clock& clock;
  const Settings& settings;
  Battle& battle;
  const Collection& collection;
  WebViewHost& web;
  Ads& ads;
  const std::string& dataDir;
  bool isEnglish;
  JpegWriter writeJpeg;  // none: pictures cannot be written (headless tests)
};

class Sharing final : public ShareOffers {
 public:
  static constexpr int kCaptureW = 640, kCaptureH = 880;

  explicit Sharing(SharingContext context) : c_(std::move(context)) {}

  // Opens the share panel; callBack hears at the close whether a share was done meanwhile.
  void showShareConfirm(std::function<void(bool shared)> callBack = nullptr);
  // Opens the panel for the hourly reward: callBack0 runs after a share, then the hour is kept.
  void showShareConfirmHour(std::function<void()> callBack0) override;
  // No rewarded share was made in that clock hour ("260305 14"; default the current one).
  bool isHourShareOK(const std::string& hourKey = "") const override;
  // A new 640 x 880 picture of the top of the screen, kept in _bmd.
  std::shared_ptr<BitmapData> capture();
  // Shares at once: the picture (bmd0, else a new capture) and the text, or with isCopyAA the
  // text alone. Pauses every tween; the caller resumes them.
  void showShare(std::shared_ptr<BitmapData> bmd0 = nullptr, bool isCopyAA = false);
  // The text of the next share: a pending invite text once, else the stage, the collection and
  // the share page with one hashtag.
  std::string getTweetMsg();
  // "image_for_share" + two-digit year, month, day, hour, minute, second (unpadded) + ".jpg".
  static std::string shareFileName(double deviceMs);

  // The round share button over the screens, "BtnShare" on the root, opening the panel.
  void addShareButton();

  const std::shared_ptr<Clip>& panel() { return ensurePanel(); }

  int _tweetCompCount = 0;
  bool _isInviteTweet = false;
  std::string _inviteTweetMsg;
  std::shared_ptr<BitmapData> _bmd;

 private:
  const std::shared_ptr<Clip>& ensurePanel();
  void closePanel();
  void countShare();
  void tell(const std::string& msg);

  SharingContext c_;
  std::shared_ptr<Clip> share_;
  std::shared_ptr<Bitmap> preview_;
  std::function<void(bool)> callBack_;
  int countAtOpening_ = 0;
};

}  // namespace pikorin
