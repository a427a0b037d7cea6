/*
 * Shares the game as a picture file plus a text on the clipboard. showShareConfirm pauses the
 * tweens, captures the screen and shows it as a preview; the share button passes that same picture
 * to showShare, which writes, copies and counts. closePanel learns whether a share succeeded by
 * comparing _tweetCompCount with its value at opening, and answers the waiting callback. The panel
 * is built once and reused, while the picture in _bmd is given up at each close.
 */
#include "core/share.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/local_time.h"
#include "core/net/run_language.h"
#include "core/text/date_format.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

const std::vector<std::string> kHashTags = {"顔文字",  "絵文字",   "アスキーアート", "２ちゃんねる", "2ちゃん",
                                            "Emoticon", "Pictogram", "放置系アプリ",  "放置系",       "タボー",
                                            "放置系PRG", "クッキークリッカー", "連射", "連射ゲーム", "連打",
                                            "連打ゲーム", "RPG"};

// Positions inside the panel are measured from its centre, so the top edge is at -380 and the
// bottom edge at 380.
constexpr double kPanelW = 560, kPanelH = 760;
constexpr double kPreviewW = 300;
constexpr double kPreviewRise = 25;  // the preview's centre above the panel's

}  // namespace

// Builds the name from the local time without padding: the parts 24, 3, 5, 9, 7, 2 give
// "image_for_share24_3_5_9_7_2.jpg". Names therefore do not sort by time.
std::string Sharing::shareFileName(double deviceMs) {
  const LocalTime t = localTimeOf(deviceMs);
  std::string name = "image_for_share";
  // The bare prefix has 15 characters, so the length test leaves out the underscore before the
  // first part only.
  for (int part : {t.year % 100, t.month, t.day, t.hour, t.minute, t.second})
    name += (name.size() > 15 ? "_" : "") + std::to_string(part);
  return name + ".jpg";
}

// Not a plain getter: a pending invite text is used up by the call, and the next call gives the
// usual text again. With no enemy present, the name in the Japanese text is empty.
std::string Sharing::getTweetMsg() {
  const std::string title = appTitle(c_.isEnglish);
  const std::string stage = c_.save.loadLocal("stageNo").toText();
  const std::string per = c_.collection.getZukanPer();
  const std::string enemy = c_.battle._enemyO ? c_.battle._enemyO->name : "";
  const std::string base = c_.isEnglish ? "I played \"" + title + "\" until stage " + stage + "! (collection " + per + " percent!"
                                        : title + "で、現在ステージ" + stage + "、図鑑" + per + "％、" + enemy + "とバトル中！";
  if (_isInviteTweet) {
    _isInviteTweet = false;
    // The invite text goes out as it was set, without the share page or a hash tag, and leaves an
    // empty string behind.
    return std::exchange(_inviteTweetMsg, "");
  }
  return base + " " + c_.settings.tweetPage + " #" + *c_.ui.RadArray(kHashTags);
}

// An empty hourKey stands for the current hour. Only a stored text equal to the key blocks the
// share, so a save without "tweetHour" allows it.
bool Sharing::isHourShareOK(const std::string& hourKey) const {
  const std::string key = hourKey.empty() ? getHourStr(c_.clock) : hourKey;
  const Value& stored = c_.save.loadLocal("tweetHour");
  return !(stored.isText() && stored.asText() == key);
}

// Draws the root clip into a new bitmap and then adds the web view's picture, provided the first
// drawing succeeded and a web view hook is set. The result replaces _bmd as well as being
// returned.
std::shared_ptr<BitmapData> Sharing::capture() {
  _bmd = std::make_shared<BitmapData>(kCaptureW, kCaptureH);
  if (c_.ui.drawIntoBitmap(*c_.ui.rootMc, *_bmd, 0, 0) && c_.web.addWebViewBmd) c_.web.addWebViewBmd(*_bmd);
  _bmd->touch();
  return _bmd;
}

const std::shared_ptr<Clip>& Sharing::ensurePanel() {
  if (share_) return share_;
  namespace st = style;
  share_ = std::make_shared<Clip>();
  share_->name = "Share";
  share_->x = Toolkit::W / 2.0;
  share_->y = Toolkit::H / 2.0;
  // The panel sits at the middle of the screen, so the backdrop is shifted back by that much to
  // start at the screen's corner.
  share_->addChild(st::backdrop(-share_->x, -share_->y));
  share_->addChild(st::panel(kPanelW, kPanelH));
  auto title = std::make_shared<Clip>();
  title->name = "Title";
  title->y = -kPanelH / 2 + 10;
  auto body = std::make_shared<Clip>();
  body->name = "Body";
  // Frame 1 holds the Japanese header and frame 2 the English one; showShareConfirm picks the
  // frame at each opening.
  body->addFrameChild(st::header(kPanelW - 40, "シェアしてね！", "Share it!", false), 1);
  body->addFrameChild(st::header(kPanelW - 40, "シェアしてね！", "Share it!", true), 2);
  title->addChild(body);
  share_->addChild(title);
  // The phones' social buttons stay hidden on the desktop; BtnNext shares.
  for (const char* name : {"BtnTwitter", "BtnFaceBook", "BtnLine"}) {
    auto b = st::button(st::ButtonLook::Secondary, name, name, c_.isEnglish);
    b->name = name;
    b->visible = false;
    share_->addChild(b);
  }
  auto next = st::button(st::ButtonLook::Primary, "シェア", "Share", c_.isEnglish);
  next->name = "BtnNext";
  next->y = kPanelH / 2 - 70;
  share_->addChild(next);
  auto close = st::addCloseButton(*share_, kPanelW / 2, -kPanelH / 2);
  preview_ = std::make_shared<Bitmap>();
  preview_->smoothing = true;
  share_->addChild(preview_);
  share_->visible = false;
  c_.ui.Btn(close, [this] { closePanel(); }, true);
  c_.ui.Btn(next, [this] {
    showShare(_bmd);
    c_.ui.tweens.resumeAll();
  });
  return share_;
}

void Sharing::showShareConfirm(std::function<void(bool)> callBack) {
  for (auto& dispose : c_.battle._disposeTxts) dispose();  // no damage number in the picture
  c_.battle._disposeTxts.clear();
  auto& panel = ensurePanel();
  // Kept until closePanel; the share button itself does not call it.
  callBack_ = std::move(callBack);
  panel->child<Clip>("Title")->gotoAndStop(1);
  panel->child<Clip>("Title")->child<Clip>("Body")->gotoAndStop(c_.isEnglish ? 2 : 1);
  c_.ui.rootMc->addChild(panel);  // on top of everything
  c_.ui.tweens.pauseAll();        // the battle stops while the panel is open
  // Only shares counted after this point make closePanel report success.
  countAtOpening_ = _tweetCompCount;
  c_.web.hideWebViewForDialog();
  // A panel left visible would appear in its own picture, so it is hidden just for the capture.
  panel->visible = false;
  capture();
  panel->visible = true;
  preview_->data = _bmd;
  // Height follows width: a capture 600 wide would be scaled by 0.5.
  const double scale = kPreviewW / kCaptureW;
  preview_->scaleX = preview_->scaleY = scale;
  preview_->x = -kPreviewW / 2;
  // Puts the preview's centre 25 above the panel's: a scaled height of 400 gives a top edge at
  // -225.
  preview_->y = -kPreviewRise - kCaptureH * scale / 2;
}

// callBack0 must hold a function, as it is called without a test. The hour is stored when the
// panel closes after a successful share, so it is the hour of closing; closing without a share
// leaves "tweetHour" as it was.
void Sharing::showShareConfirmHour(std::function<void()> callBack0) {
  showShareConfirm([this, callBack0 = std::move(callBack0)](bool shared) {
    if (!shared) return;
    callBack0();
    c_.save.saveLocal("tweetHour", getHourStr(c_.clock));
  });
}

void Sharing::closePanel() {
  share_->visible = false;
  c_.ui.tweens.resumeAll();
  // Opened at 3, one successful share makes 4 and counts as shared; a failed one leaves 3.
  const bool shared = _tweetCompCount > countAtOpening_;
  if (!shared) c_.ads.showLargeBanner(false);
  // callBack_ is emptied before the call, so one opening is answered at most once.
  if (auto callBack = std::exchange(callBack_, nullptr)) callBack(shared);
  c_.web.restoreWebViewAfterDialog();
  if (_bmd) _bmd->dispose();
  _bmd = nullptr;
  // The preview outlives this closing along with the panel, so it must let go of the disposed
  // bitmap.
  preview_->data = nullptr;
}

// A share counts only when it reached the player's hands: the picture written and the text on
// the clipboard (the text alone for a text share).
void Sharing::showShare(std::shared_ptr<BitmapData> bmd0, bool isCopyAA) {
  c_.ui.tweens.pauseAll();
  const std::string text = getTweetMsg();
  // Without a picture from the caller one is captured now, which also replaces _bmd.
  std::shared_ptr<BitmapData> picture = bmd0 ? bmd0 : capture();
  const std::string folder = c_.dataDir + "/shares";
  const std::string file = folder + "/" + shareFileName(c_.clock.deviceMs());
  bool written = false;
  // With no data folder or no writer, written stays false: a picture share then fails, while a
  // text share can still succeed.
  if (!c_.dataDir.empty() && c_.writeJpeg) {
    std::error_code ignored;  // a folder that cannot be made fails the write, which says so
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    written = c_.writeJpeg(*picture, file, 70, error);
  }
  const bool copied = c_.device.copyTxt(text);
  // The copied text is required in both cases; isCopyAA only waives the picture. If both steps
  // fail, the message names the text.
  if (!(copied && (written || isCopyAA))) {
    std::string why = !copied ? (c_.isEnglish ? "the text could not be copied" : "テキストをコピーできませんでした")
                              : (c_.isEnglish ? "the picture could not be saved" : "画像を保存できませんでした");
    tell(c_.isEnglish ? "Could not share: " + why + "." : "シェアできませんでした：" + why + "。");
    return;
  }
  countShare();
  tell(isCopyAA ? (c_.isEnglish ? "The text is on the clipboard." : "テキストをコピーしました。")
                : (c_.isEnglish ? "Saved the picture as\n" + file + "\nand copied the text."
                                : "画像を保存しました\n" + file + "\nテキストもコピーしました。"));
}

// _tweetCompCount is what closePanel compares, while the count under "captureSendCount" lives in
// the save, and its new value goes out with the analytics event.
void Sharing::countShare() {
  ++_tweetCompCount;
  c_.save.saveLocal("isExistShareReward", true);
  const double n = c_.save.addLocal("captureSendCount");
  c_.device.analiticsEvent("TWEET_Android", c_.device.getAnalitcsUID(), n);
}

void Sharing::tell(const std::string& msg) { c_.ui.dialogs.showDialog1(msg); }

}  // namespace pikorin
