// The battle's start-up: the first frame's part, then init2 in its fixed order, which builds the
// battle and everything that stands around it.
#include "battle/battle.h"
#include "battle/stage_rules.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

void Battle::preInit() {
  // getCoinCache indexes the pool without checking for an empty one, so it is filled before a
  // reward can ask for a coin.
  initCoinCache();
  // A trial under way pays what the stage left for it paid (its entry computed the same).
  if (save_.loadLocal("stageNoBeforeSiren").truthy())
    _orgStageEnemyGold = rules::goldOfStageLeftForTrial(save_.loadNumLocal("stageNoBeforeSiren"));
  for (const char* name : {"Bunsin", "Cyougiri", "Cyougiri2", "New", "Bom"}) ui_.cache(_p->getChildByName(name));
  for (const char* name : {"Bom", "Cyougiri", "Cyougiri2"}) ui_.BtnOff(_p->getChildByName(name));
  // Only the flag is cleared: the clips stay children of `_p`, to be found by name later, and a
  // missing one is skipped.
  for (const char* name : {"Bom", "New", "Warning", "Siren", "Bunsin", "Cyougiri2", "Cyougiri"})
    if (auto clip = _p->getChildByName(name)) clip->visible = false;
  _isPowerSafe = save_.loadLocal("isPowerSafe").truthy();
  for (const char* label : {"Txt2", "Txt3", "Txt4"}) ui_.setLang(_tab->getChildByName(label));
  ui_.setLang(_p->getChildByName("BtnRetryBoss"));
}

void Battle::init2() {
  // updateCoinTxt, reached through showGame, places the text and its icon from the text's width,
  // so the sizing mode is set first.
  if (auto coin = text("coin_txt")) coin->setAutoSize(AutoSize::Center);
  initGame();
  ui_.cache(_p->getChildByName("IconCoin"));
  updateCharaSize();
  showGame();
  updateTapPow();
  initWazaScrollX();
  initWazaData();
  initWazaEvent();
  angel_.initAngelEvent();
  initWazaBtn();
  // The resume bonus is worked out in the callback, so the steps below must not count on its coins
  // being there.
  server_.loadTime([this](double sec) { getResumeBonus(sec); });
  checkShareReward();
  updateDrink();
  init_addBite();
  links.field->initGachaKyara();
  updateMahouzin();
  // Set before the last four calls, which therefore already run with the flag up.
  _isInitOK = true;
  initMahouzin();
  initDrinkButton();
  initRetryBossButton();
  initShiren();
}

void Battle::initGame() {
  ui_.Btn(_p->getChildByName("BtnSetting"), [this] { links.around->showSetting(); });
  updateWazaData();
  updateFriendData();
  initCharas();
  setTabState("Home");
  enterFrameEnemy();
}

void Battle::showGame() {
  _p->visible = true;
  updateCoinTxt();
  initTab();
}

void Battle::updateCharaSize() {
  _isPowerSafe2 = save_.loadLocal("isPowerSafe2").truthy();
  _scale = _isPowerSafe2 ? 0.65 : 1;
  // A slot's origin is its member's feet, so scaling keeps them in place: at 0.65 a figure 100
  // high becomes 65 on the same spot.
  for (const auto& slot : _friendPosMcs) slot->scaleX = slot->scaleY = _scale;
  links.field->updateGachaKyaraSize(_scale);
  fitEnemy();
}

}  // namespace pikorin
