// Leaving the app and coming back: sound, tweens, the resume time, the save, the backup upload
// and the held score send. Closing the game is a leave that waits for its uploads.
#include "core/game_root.h"

namespace pikorin {

namespace {

// The close waits this many times this long at most for the last uploads (3 s in all).
constexpr int kCloseWaits = 300;
constexpr int kCloseWaitMs = 10;
// A leave this early in the run uploads no backup: nothing was played yet.
constexpr double kNoUploadBeforeMs = 3000;

}  // namespace

// The resume time is stored before the flush, so that the time away counts from the disk. The
// desktop keeps its 60 frames a second in the background (a phone drops to one).
void GameRoot::Deactivate() {
  _isActivate = false;
  sound.VolumeAll(0);
  tweens.pauseAll();
  _isFirstBoot = false;
  reminders.initLocalNotification();
  battle.saveResumeTime();
  save.flushLocal();
  if (clock.sinceStartMs() > kNoUploadBeforeMs) backup.sendAllData();
  // Made after the pause, so it runs while the app stays away.
  ui.delayedCall(2, [this] { ranking.sendDelayRanking(); });
  if (device.isIOS()) rooms.disposeRoomAfterLeaving();
}

void GameRoot::Activate() {
  _isActivate = true;
  sound.VolumeAll(_volume);
  tweens.resumeAll();
  reminders.removeAllLocalNotification();
  if (device.isIOS()) ads.showFooterBanner();
  ads.showLargeBanner();
  server.loadTime([this](double sec) { battle.getResumeBonus(sec); });
  rooms.keepRoomOnReturn();
}

// The desktop window keeps running and mixing its sound with other programs' in the background
// by itself, and the screen saver stays allowed: only the system's events are listened to.
void GameRoot::initNative() {
  if (appEvents_) appEvents_->listen(this);
}

// Back would close the app; the game keeps it open. Other keys are the screens' own.
bool GameRoot::onKeyDownNative(SystemKey key) { return key == SystemKey::Back; }

// The steps of leaving, the held score at once, then the uploads get their replies before the
// last flush (a closed game cannot answer them later).
void GameRoot::leave() {
  Deactivate();
  ranking.sendDelayRanking();
  for (int i = 0; i < kCloseWaits && http_->inFlight() > 0; ++i) {
    http_->waitForActivity(kCloseWaitMs);
    http_->poll();
  }
  save.flushLocal();
}

}  // namespace pikorin
