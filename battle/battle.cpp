/*
 * Stands the battle up on its two screens and answers short questions about its state: the tap
 * power, the boss stages, whether a login draw has to wait and which music fits. Screen parts are
 * looked up by name at each call, and the tap power is worked out from the save, with _tapPow
 * keeping the last result for the battle.
 */
#include "battle/battle.h"

#include "battle/battle_screen.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "battle/stage_rules.h"
#include "battle/tap_rules.h"
#include "core/rules/evolution_level.h"
#include "core/rules/weapon_power.h"
#include "core/sound/battle_music.h"
#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin {

namespace {

// Puts the battle screen and the tab bar on the root clip.
std::shared_ptr<Clip> mountScreens(Toolkit& ui, bool isEnglish) {
  // The screens must be added before the lookup, which finds `Game` among the root's children.
  addBattleScreens(*ui.rootMc, ui.library, isEnglish);
  return ui.rootMc->child<Clip>("Game");
}

}  // namespace

// Members are set up in the order the header declares them, not the order written here. `_p` has
// to stay ahead of `_tab`, because mounting the screens is what puts `Tab` on the root. It reads
// the context since ui_ is not bound yet at that point, and angel_ comes last because it takes
// references to the members before it.
Battle::Battle(BattleContext context)
    : links{&recorder, &recorder, &recorder, &recorder, &recorder, &recorder, &recorder, &recorder, &recorder, &recorder},
      _p(mountScreens(context.ui, context.isEnglish)),
      _tab(context.ui.rootMc->child<Clip>("Tab")),
      save_(context.save),
      ui_(context.ui),
      sound_(context.sound),
      server_(context.server),
      collection_(context.collection),
      daily_(context.daily),
      device_(context.device),
      random_(context.random),
      _isEnglish(context.isEnglish),
      trialCastleStage_(context.trialCastleStage) {}

bool Battle::isBattleViewVisible() const { return _p->visible; }

std::shared_ptr<Clip> Battle::child(const char* name) const { return _p->child<Clip>(name); }

// Goes through the holder without a check, so `posEnemy` must be on the battle screen.
std::shared_ptr<Clip> Battle::enemyBody() const { return _p->child<Container>("posEnemy")->child<Clip>("Body"); }

std::shared_ptr<TextField> Battle::text(const char* name) const { return _p->child<TextField>(name); }

void Battle::initRuleTables() {
  // The table receives a call instead of a number, so it can ask for the power at n levels above
  // the saved one.
  _meDataArray = makeSkillTable(save_, _isEnglish, [this](int n) { return getTapPow(n); });
  _friendDataArray = makeFriendTable(_isEnglish);
}

std::string Battle::getSkillTxt(int i) const {
  // Rows 1 to 6 show exactly this text on their buy button.
  if (i < 1 || i >= static_cast<int>(_meDataArray.size())) return {};
  // Row 0, the tap power, and a table not built yet have both been answered with an empty text
  // above.
  return _meDataArray[static_cast<std::size_t>(i)].getBtnTxt();
}

// Reads the save on every call and stores nothing; extra = 1 gives the power after the next level.
double Battle::getTapPow(int extra) const {
  return rules::getTapPow(save_.loadNumLocal("tapLv") + extra, rules::totalWeaponPower(save_), rules::loadEvoLv(save_));
}

// Has to run after a change to the tap level, the weapons or the evolution level, as _tapPow does
// not follow the save by itself. The value is refreshed even when the text field is absent.
void Battle::updateTapPow() {
  _tapPow = getTapPow();
  if (auto power = text("power_txt"))
    power->setHtmlText(std::string(_isEnglish ? "Tap POW" : "タップ力") + " <font color='#FF0000'>" +
                       toFixed(_tapPow, 1) + " </font>DMG/tap\n" + (_isEnglish ? "Party POW" : "仲間力") +
                       " <font color='#FF0000'>" + numberToText(getTotalFriendPow()) + " </font>DMG/sec");
}

// The offset looks ahead from the current stage: isBoss(1) asks about the next one.
bool Battle::isBoss(int offset) const { return rules::isBoss(_stageNo + offset); }

int Battle::getNextBossStage(int stage) const { return rules::getNextBossStage(stage == 0 ? _stageNo : stage); }

bool Battle::isWarningVisible() const {
  auto warning = _p->getChildByName("Warning");
  return warning && warning->visible;
}

// A boss, the Shop tab or the warning banner each hold the draw back.
bool Battle::loginGachaMustWait() const { return isBoss() || tabType == "Shop" || isWarningVisible(); }

void Battle::startGameBGM() {
  if (!_isGameHD) return;
  BattleMusicState state;
  // An open `Setting` on the root counts too, even with the battle view hidden.
  state.battleOrSettingsShown = _p->visible || ui_.rootMc->getChildByName("Setting");
  state.continueOfferUp = _isContinue;
  // With no enemy yet, the enemy fields keep their defaults.
  if (_enemyO) {
    state.enemyRare = _enemyO->rare;
    state.enemyIsAngel = _enemyO->isAngel;
    state.enemyIsRobo = _enemyO->isRobo;
    state.enemyName = _enemyO->name;
  }
  state.stageNo = _stageNo;
  // Without a choice nothing is started, and this method leaves the music as it is.
  if (const auto choice = chooseBattleMusic(state))
    sound_.startBGM(std::string_view(choice->sound), choice->name, 0, choice->volume);
}

}  // namespace pikorin
