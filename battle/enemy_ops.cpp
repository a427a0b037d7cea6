// The enemy: which character comes at a stage, its HP, every change of HP, and the kill with
// its coins, death animation, boss warning and the next enemy.
#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "battle/stage_rules.h"
#include "characters/zukan_data.h"
#include "core/text/number_format.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

std::string hpText(double hp, bool isEnglish) { return "HP " + addComma(hp, true, isEnglish); }

}  // namespace

// The choice is made by the rules, but the call also changes state: it may clear "stageDiff", and
// it keeps the record in _enemyO, which kill() later enters in the collection.
CharaRef Battle::getStageEnemyData(bool preferNew) {
  const rules::StageEnemyQuery query{_stageNo, save_.loadNumLocal("stageDiff"), save_.loadLocal("isBossRetire").truthy(),
                                     preferNew};
  const rules::StageEnemyChoice choice = rules::getStageEnemyData(
      query, rules::EnemyPages::fromZukanData(), random_, [this](int frame) { return isExistChara(frame); });
  if (choice.stageDiffReset) save_.saveLocal("stageDiff", 0);
  _enemyO = choice.record;
  return _enemyO;
}

// Sets up the enemy for the current stage, or for the next one when advance is true, and returns
// its HP. While a boss warning runs it changes nothing and returns 0. The stage number must be
// settled first, because the boss test, the choice of character and the HP all depend on it.
double Battle::nextEnemy(bool advance, int jumpTo) {
  if (_isWarning) return 0;
  removeBossCountDown();
  if (auto warning = _p->getChildByName("Warning")) warning->visible = false;
  auto count = text("enemyCount_txt");
  auto stageText = text("stage_txt");
  auto retry = child("BtnRetryBoss");

  std::optional<int> retireStage;
  if (save_.loadLocal("isBossRetire").truthy()) {
    retireStage = rules::nextRetireStage(_stageNo, save_.loadNumLocal("forceStage"), save_.loadNumLocal("timeOutStageNo"));
    // Bounds that cannot loop (a lost or patched value) would hold the game on one stage for
    // ever: retire mode ends and the stages count on.
    if (!retireStage) save_.saveLocal("isBossRetire", false);
  }
  if (retireStage) {
    if (count) count->setText("");
    if (retry) {
      retry->gotoAndStop(_isEnglish ? 2 : 1);
      retry->visible = true;
    }
    // Only the member changes here; "stageNo" in the save is not written, so the rematch loop
    // leaves the saved progress alone.
    _stageNo = *retireStage;
    if (stageText) stageText->setText(_isEnglish ? "BOSS rematch waiting" : "BOSS再戦待ち");
  } else {
    if (retry) retry->visible = false;
    if (advance) {
      ++_stageNo;
      // A jump target replaces the step just made: from stage 7, jumpTo = 50 gives 50, not 8. It
      // has no effect unless advance is true.
      if (jumpTo != 0) _stageNo = jumpTo;
      save_.saveLocal("stageNo", _stageNo);
    }
    // A limit already over times the boss out, and that spawns the next enemy itself.
    if (isBoss()) {
      // Going on after a time-out would set up another enemy over the one that the nested call has
      // just made.
      if (!startBossCountDown()) return _enemyHP;
    } else if (count)
      count->setText(std::to_string(_stageNo % 10) + "/10");
    if (stageText) stageText->setText((_isEnglish ? "Stage " : "ステージ ") + std::to_string(_stageNo));
  }

  // Both values return to their defaults for each enemy, so those of a trial can't carry over into
  // an ordinary stage.
  _oeeRate = 1;
  _oeeSlush = 0;
  if (save_.loadLocal("stageNoBeforeSiren").truthy()) {
    switch (save_.loadNumLocal("sirenStageID")) {
      case 2500: _oeeRate = 1.0 / 3; break;
      case 10000: _oeeRate = 1.0 / 4; break;
      case 100000:
        _oeeRate = 1.0 / 8;
        _oeeSlush = 10;
        break;
      default: break;
    }
  }

  // The wish for a new character is used for one choice and then dropped.
  const CharaRef record = getStageEnemyData(_isPopNotYet);
  _isPopNotYet = false;
  const rules::EnemyHp hp = rules::stageEnemyHp(_stageNo, *record, save_.loadLocal("stageNoBeforeSiren").truthy());
  if (hp.shake) ui_.Shake(ui_.rootMc);

  if (auto siren = _p->getChildByName("BtnSiren")) {
    siren->visible = !isBoss();
    ui_.HD(siren);
  }
  if (count) count->visible = true;
  if (isBoss()) {
    if (retry) {
      retry->gotoAndStop(_isEnglish ? 4 : 3);
      ui_.HD(retry);
      retry->visible = true;
    }
    if (count) count->visible = false;
  }
  _enemyHP = _enemyHpMax = hp.hp;

  auto body = enemyBody();
  // The body clip is reused from enemy to enemy, so a tint left from the last one has to be
  // cleared.
  body->tint.reset();
  body->gotoAndStop(record->frame);
  if (auto name = text("enemyName_txt")) name->setText(record->name);
  startGameBGM();
  // The art is measured in here, so the body must already stand on the new character's frame.
  fitEnemy();
  ui_.HD(_p->getChildByName("enemyHit"));

  if (auto badge = _p->getChildByName("New")) {
    badge->visible = !isExistChara(record->frame);
    if (badge->visible) {
      badge->scaleX = badge->scaleY = 2;
      ui_.T(badge, {{"s", 1}, {"d", 0.1}, {"t", 0.5}});
    }
  }
  return hp.hp;
}

// Scales the art from 2 down until it fits 370 by 360, keeping its proportions. Width is read
// after the height step, so both limits hold: art 740 high at scale 2 drops to scale 1, and if it
// is then 450 wide, to 0.8. Smaller art stays at 2.
void Battle::fitEnemy() {
  auto holder = _p->getChildByName("posEnemy");
  auto body = enemyBody();
  holder->scaleX = holder->scaleY = 1;
  body->rotation = 0;
  body->scaleX = body->scaleY = 2;
  constexpr double kMaxHeight = 370, kMaxWidth = 360;
  if (const double h = body->height(); h > kMaxHeight) body->scaleX = body->scaleY = body->scaleY * kMaxHeight / h;
  if (const double w = body->width(); w > kMaxWidth) body->scaleX = body->scaleY = body->scaleX * kMaxWidth / w;
  ui_.InitMat(body);
  ui_.EndRizumu(body);
  ui_.Rizumu(body, isBoss() ? 0.33 : 1, 6, 999999, 0.25);
  // The battle scale goes on the holder, not the body, so the fit above doesn't depend on it.
  holder->scaleX = holder->scaleY = _scale;
}

// Damage comes in as a negative amount. Once kill() has set _isEnemyDead, further hits are ignored
// until followUp() clears it, so one enemy dies and pays only once.
void Battle::updateEnemyHP(double add) {
  if (_isEnemyDead || _isWarning || _isContinue) return;
  _enemyHP += add;
  // kill() sets the HP to 0 before the text and gauge are drawn: 50 HP hit by -80 shows 0, not
  // -30.
  if (_enemyHP <= 0) kill();
  if (auto hp = text("enemyHp_txt")) hp->setText(hpText(_enemyHP, _isEnglish));
  auto gauge = _p->child<Container>("Gauge");
  // The share stays at 0 or above, and a maximum of 0 gives 0 instead of a division by zero.
  const double share = _enemyHpMax > 0 ? std::max(0.0, _enemyHP / _enemyHpMax) : 0;
  if (auto mask = gauge->getChildByName("Mask")) mask->scaleX = share;
  if (auto trail = gauge->getChildByName("Mask2")) ui_.T(trail, {{"sx", share}, {"d", 0.15}, {"t", 0.5}, {"tr", easeNone}});
}

void Battle::kill() {
  // The trial flag and the stage before it are read here because "stageNoBeforeSiren" is cleared a
  // few lines below, and the ranking, the stage offset and the coins still need them.
  const bool inTrial = save_.loadLocal("stageNoBeforeSiren").truthy();
  links.score->sendRanking(_stageNo, false, 0, inTrial);
  save_.saveLocal("isSiren", false);
  const int before = save_.loadNumLocal("stageNoBeforeSiren");
  save_.saveLocal("stageNoBeforeSiren", 0);
  if (before != 0) {
    // The offset leads back to the start of the ten the player left. A trial at stage 2500 entered
    // from 57 adds 2443 + 7 = 2450, and 2500 - 2450 is 50.
    save_.addLocal("stageDiff", (_stageNo - before) + before % 10);
    if (auto retry = _p->getChildByName("BtnRetryBoss")) retry->visible = false;
  }
  _isEnemyDead = true;
  _enemyHP = 0;
  stopBossCountDown();
  if (auto siren = _p->getChildByName("BtnSiren")) {
    siren->visible = true;
    ui_.HD(siren);
  }
  // This must happen before nextEnemy() puts the next character in _enemyO.
  ZukanData::addZukan(*_enemyO);
  const bool endedTrial = before != 0;
  correctEnemyCoin("", endedTrial);
  if (save_.loadLocal("item_golden").truthy()) {
    // The second payment is a full call of its own, worked out from the balance at that moment.
    // endedTrial is captured because the save no longer tells that this was a trial.
    ui_.delayedCall(0.9, [this, endedTrial] {
      correctEnemyCoin("<font color='#FFFF00' size='50'>DOUBLE UP!</font>\n", endedTrial);
    });
  }
  save_.saveLocal("bossStartTime", 0);
  if (_isGameHD) sound_.SndSE("SE_animal");
  auto gauge = _p->child<Container>("Gauge");
  for (const char* bar : {"Mask", "Mask2"})
    ui_.T(gauge->getChildByName(bar), {{"sx", 1}, {"d", 0.5}, {"t", 0.5}, {"tr", easeOutExpo}});
  auto body = enemyBody();
  ui_.RT(body);
  // The next enemy hangs on this tween: its end calls afterDeath(), which leads to followUp()
  // directly or through the boss warning.
  ui_.T(body, {{"s", 0},
               {"r", 9999},
               {"y", body->y},
               {"be", Value::record({{"y", body->y - 400}})},
               {"t", 0.9},
               {"comp", TweenCall([this] { afterDeath(); })}});
  save_.flushLocal();
}

void Battle::afterDeath() {
  if (_isWarning) return;
  auto body = enemyBody();
  ui_.cacheOff(body);
  ui_.RT(_p->child<Container>("Gauge")->getChildByName("Mask2"));
  // Retire mode skips the warning. Otherwise followUp() waits as its callback, and since it
  // returns at once while _isWarning is set, the flag must be down before the callback runs.
  if (!save_.loadLocal("isBossRetire").truthy() && isBoss(1))
    showWarning(1, [this] { followUp(); });
  else
    followUp();
}

void Battle::followUp() {
  if (_isWarning) return;
  // Asked before nextEnemy() changes the stage, so this is about the enemy just beaten.
  if (isBoss())
    links.around->showLargeBanner();
  else
    showRateDialog();
  nextEnemy(true);
  showClearMsg();
  if (_isGameHD) sound_.SndSE("SE_boyoyon");
  auto holder = _p->getChildByName("posEnemy");
  // nextEnemy() has left the holder at full scale through fitEnemy(), so it is shrunk to 0 only
  // now, to let the new enemy grow in.
  holder->scaleX = holder->scaleY = 0;
  ui_.T(holder, {{"s", _scale}, {"t", 0.6}, {"tr", easeOutBounce}});
  // Hits count again only from here, when the new enemy's HP is in place.
  _isEnemyDead = false;
  enterFrameEnemy();
  if (auto hp = text("enemyHp_txt")) hp->setText(hpText(_enemyHP, _isEnglish));
}

// A balance that is not a number counts as 0. An empty label shows the amount paid; any other
// label is shown in its place.
void Battle::correctEnemyCoin(const std::string& label, bool endedTrial) {
  const double before = save_.loadLocal("coin").toNumber();
  const rules::EnemyCoinPayment pay =
      rules::correctEnemyCoin(std::isnan(before) ? 0 : before, getNowEnemyGold(), isBoss(), endedTrial);
  saveCoin(pay.gold);
  auto siren = sirenPanel();
  // Only the floating text depends on the screen; the coins are paid even when the battle is
  // hidden or a panel or list covers it.
  if (_p->visible && !(siren && siren->visible) && !ui_._disposeScroll) {
    const std::string shown = label.empty() ? rules::coinGetText(pay.gold, _isEnglish) : label;
    ui_.animeTxtY("<font size='30' color='#FFFF00'>" + shown + "</font>", Toolkit::W2, Toolkit::H2, 0xFF0000, 2.2, -280,
                  false);
  }
  for (std::size_t k = 0; k < pay.coinTotals.size(); ++k)
    addCoinMc(static_cast<int>(k), pay.coinTotals[k]);
}

}  // namespace pikorin
