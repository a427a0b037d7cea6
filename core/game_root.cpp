#include "core/game_root.h"

#include "battle/battle_screen.h"
#include "core/log.h"
#include "core/ui/dialogs/dialog_clips.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

std::string byLanguage(bool isEnglish, const char* english, const char* japanese) {
  return isEnglish ? english : japanese;
}

const char* flagText(bool b) { return b ? "true" : "false"; }

}  // namespace

GameRoot::GameRoot(RootServices services)
    : clock(services.clock),
      random(services.random),
      settings(std::move(services.settings)),
      dataDir(std::move(services.dataDir)),
      deviceLanguage(std::move(services.deviceLanguage)),
      _DOMAIN(settings.serverBase + _APP_ID + "/"),
      _ANALYTICS_ID(settings.analyticsIdIos),
      _TWEET_PAGE(settings.tweetPage),
      _APPLE_ID(settings.appleId),
      _BANNORO_ID_IOS_LARGE(settings.bannerIdIosLarge),
      _BANNORO_ID_IOS_FOOTER(settings.bannerIdIosFooter),
      _BANNORO_ID_ANDROID_LARGE(settings.bannerIdAndroidLarge),
      _BANNORO_ID_ANDROID_FOOTER(settings.bannerIdAndroidFooter),
      _MAIL(settings.mail),
      _ENCRIPT_KEY(settings.encryptKey),
      _so(dataDir.empty() ? std::string() : dataDir + "/" + _PACKAGE_NAME + ".db", clock),
      _isEnglish(checkIsEnglish()),
      _isE(_isEnglish),
      _TITLE(_isEnglish ? _TITLE_EN : _TITLE_JP),
      _TWEET_PAGE_ORG(_DOMAIN + "api/tweet.php?app=1&isEnglish=" + flagText(_isEnglish)),
      _API_LOGIN(_DOMAIN + "api/login.php"),
      _SEC(byLanguage(_isEnglish, "sec", "秒")),
      _COIN(byLanguage(_isEnglish, "coin", "コイン")),
      _LVUP(byLanguage(_isEnglish, "Level UP!", "レベルUP")),
      _DAMGE(byLanguage(_isEnglish, "DMG", "ダメージ")) {
  style::addStyleClips(library, _isEnglish);
  addDialogClips(library, _isEnglish);
  addBattleScreens(*rootMc, library, _isEnglish);
}

// Input (pointer events, then server replies), timers, frame listeners, tweens, then drawing:
// the one fixed order of every frame. The very first frame runs the boot.
void GameRoot::frame() {
  stage->dispatchQueuedInput();
  _http->poll();
  if (frameCount == 0) firstFrame();
  ++frameCount;
  const double now = clock.sinceStartMs();
  timers.run(now);
  stage->dispatchFrame();
  tweens.advance((now - lastFrameMs_) / 1000.0);
  lastFrameMs_ = now;
  if (draw) draw(*stage);
}

void GameRoot::leave() { flushLocal(); }

}  // namespace pikorin
