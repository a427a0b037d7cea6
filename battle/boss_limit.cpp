// The boss time limit: the countdown on the game clock, the time-out with its continue offer,
// retire mode with the rematch button, and the 21 s of a bought continue.
#include <cmath>
#include <utility>

#include "battle/battle.h"
#include "battle/battle_art.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr int kExtendSec = 15;    // the time freezer's extra seconds
constexpr int kContinueSec = 21;  // a bought continue
constexpr double kCountY = -310;  // the countdown text, just under the HUD box

// The saved start of the limit, in clock milliseconds. It is a device time in milliseconds, far
// past 32 bits, so it is read as a double; a value that is no number, 0, or lies ahead of the
// clock counts as unset.
std::optional<double> savedBossStart(const LocalSave& save, double now) {
  const double start = save.loadLocal("bossStartTime").toNumber();
  if (std::isnan(start) || start <= 0 || start > now) return std::nullopt;
  return start;
}

}  // namespace

double Battle::serverOffsetMs() const { return _isEnglish ? 0 : server_._timeDiffMSec; }

std::string Battle::bossCountText(int sec) const {
  return std::string("<font color='#000000' size='28'>") + (_isEnglish ? "Limit" : "残り") + "<font color='#FF0000'>" +
         std::to_string(sec) + "</font>" + (_isEnglish ? "sec" : "秒") + "</font>";
}

bool Battle::startBossCountDown(bool isContinue) {
  ui_.RT(_startBossCountDownAnime);
  const Value& freezer = save_.loadLocal("item_efz");
  const bool extend = freezer.isNumber() && freezer.truthy();
  const int sec = isContinue ? kContinueSec : _BOSS_SEC + (extend ? kExtendSec : 0);
  const double now = server_.getNowTime();
  const std::optional<double> saved = savedBossStart(save_, now);

  if (!isContinue && extend && !saved) {
    ui_.animeTxtY(std::string("<font size='42' color='#00FFFF'>") +
                      (_isEnglish ? "Time Extended\n<font color='#FFFF00'>+15sec!</font>\n"
                                  : "凍れる時の秘法\n<font color='#FFFF00'>発動！</font>") +
                      "</font>",
                  320, 520, 0xFF0000, 4, -300, false, 3);
    if (_isGameHD) sound_.SndSE("SE_stan");
  }
  const int trialFrom = save_.loadLocal("isSiren").truthy() ? save_.loadNumLocal("stageNoBeforeSiren") : 0;
  forceStage = _stageNo;
  timeOutStageNo = trialFrom > 0 ? trialFrom : _stageNo - 9;

  const double start = saved.value_or(now);
  save_.saveLocal("bossStartTime", start);
  // A limit started now moves with a later correction of the clock; a resumed one was read
  // with the correction of its own run.
  countDown_ = {start, sec, false, saved ? std::nullopt : std::optional<double>(serverOffsetMs())};

  if (!_bossCountMc) {
    _bossCountMc = battle_art::hudText("bossCount_txt", 28, 0x000000, AutoSize::Center, 0, kCountY);
    _bossCountMc->glow = Glow{0xFFFFFF, 1, 3, 3, 3333, 1};  // a white rim reads on the sky
  }
  _bossCountMc->setHtmlText(bossCountText(sec));
  ui_.AD(_p, _bossCountMc);

  if (now - start > sec * 1000.0) {
    startTimeOut(false);
    return false;
  }
  startCountDown();
  return true;
}

// The tween only paces the polling: the limit is read on the clock at every step, and when the
// tween ends before the clock agrees (tweens sped up) polling goes on for the time left.
void Battle::startCountDown() {
  const double leftSec = countDown_.sec - (server_.getNowTime() - countDown_.start) / 1000;
  ui_.T(_startBossCountDownAnime, {{"t", std::max(leftSec, 1.0 / 60)},
                                   {"up", TweenCall([this] { checkTimeOutBoss(); })},
                                   {"comp", TweenCall([this] {
                                      if (!checkTimeOutBoss()) startCountDown();
                                    })}});
}

bool Battle::checkTimeOutBoss() {
  if (countDown_.timedOut) return true;
  followServerOffset();
  const double elapsed = server_.getNowTime() - countDown_.start;
  if (elapsed > countDown_.sec * 1000.0) {
    countDown_.timedOut = true;
    ui_.RT(_startBossCountDownAnime);
    startTimeOut(true);
    return true;
  }
  if (_bossCountMc)
    _bossCountMc->setHtmlText(bossCountText(static_cast<int>(std::floor(countDown_.sec - elapsed / 1000))));
  return false;
}

// A server answer that moves the clock's correction would otherwise shorten or lengthen the
// limit by the jump.
void Battle::followServerOffset() {
  if (!countDown_.offsetAtStart) return;
  const double offset = serverOffsetMs();
  if (offset == *countDown_.offsetAtStart) return;
  countDown_.start += offset - *countDown_.offsetAtStart;
  countDown_.offsetAtStart = offset;
  save_.saveLocal("bossStartTime", countDown_.start);
}

void Battle::removeBossCountDown() {
  ui_.RT(_startBossCountDownAnime);
  if (_bossCountMc) ui_.RM(_bossCountMc);
}

void Battle::stopBossCountDown() { ui_.RT(_startBossCountDownAnime); }

void Battle::startTimeOut(bool isConfirm) {
  if (isConfirm)
    showContinue([this] { callBackContinueSkip(); });
  else
    callBackContinueSkip();
}

void Battle::callBackContinueSkip() {
  ui_.RT(_startBossCountDownAnime);
  save_.saveLocal("bossStartTime", 0);
  if (!save_.loadLocal("isSiren").truthy()) save_.saveLocal("isBossRetire", true);
  if (auto siren = _p->getChildByName("BtnSiren")) {
    siren->visible = true;
    ui_.HD(siren);
  }
  save_.saveLocal("isSiren", false);
  save_.saveLocal("stageNoBeforeSiren", 0);
  save_.saveLocal("forceStage", forceStage);
  save_.saveLocal("timeOutStageNo", timeOutStageNo);
  showTweetBonusDialog();
  _stageNo = timeOutStageNo;
  save_.saveLocal("stageNo", _stageNo);
  ui_.Flash(_p, -2, 0.4);
  removeBossCountDown();
  auto gauge = _p->child<Container>("Gauge");
  for (const char* bar : {"Mask", "Mask2"})
    if (auto mask = gauge->getChildByName(bar)) {
      ui_.RT(mask);
      mask->scaleX = 1;
    }
  nextEnemy(false);
  if (save_.loadLocal("isBossRetire").truthy()) showRetryBtn();
}

void Battle::showRetryBtn() {
  auto retry = child("BtnRetryBoss");
  retry->gotoAndStop(_isEnglish ? 2 : 1);
  ui_.TV(retry, {{"s", 1}, {"be", Value::record({{"s", 3}})}, {"t", 0.8}, {"tr", easeOutBack}});
  if (save_.loadLocal("retireCount").truthy()) return;
  ui_.dialogs.showDialog1(_isEnglish ? "You can not defeat enemy in time.\nWhen you are ready,\nPlz tap \"BOSS remach\" Button."
                                     : "時間内にボスをたおせませんでした\nレベルをあげたら右上の\nBOSS再戦ボタンを押してね！",
                          [this] { save_.addLocal("retireCount"); });
}

void Battle::initRetryBossButton() {
  ui_.Btn(child("BtnRetryBoss"), [this] { onRetryBoss(); });
}

void Battle::onRetryBoss() {
  auto retry = child("BtnRetryBoss");
  if (retry->currentFrame() >= 3) {  // the retire face: the boss given up, no offer
    startTimeOut(false);
    return;
  }
  retry->visible = false;
  auto holder = _p->getChildByName("posEnemy");
  holder->visible = false;
  _isEnemyDead = true;
  auto gauge = _p->child<Container>("Gauge");
  for (const char* bar : {"Mask", "Mask2"})
    ui_.T(gauge->getChildByName(bar), {{"sx", 1}, {"d", 0.5}, {"t", 0.5}, {"tr", easeOutExpo}});
  showWarning(1, [this, holder] {
    _isEnemyDead = false;
    holder->visible = true;
    save_.saveLocal("isBossRetire", false);
    _stageNo = getNextBossStage();
    save_.saveLocal("stageNo", _stageNo);
    nextEnemy(true, getNextBossStage());
  });
}

void Battle::setExtendBossTime() {
  save_.saveLocal("bossStartTime", 0);
  removeBossCountDown();
  startBossCountDown(true);
  ui_.animeTxtY(std::string("<font size='42' color='#FFFF00'>") +
                    (_isEnglish ? "CONTINUED!\n<font size='24'>(Consumed 1 super drink.)</font>"
                                : "復活しました！\n<font size='24'>(タボビタンD 1本消費)</font>") +
                    "</font>",
                320, 520, 0x330000, 4, -300, false, 3);
  sound_.SndSE("SE_1up");
}

}  // namespace pikorin
