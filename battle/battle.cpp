#include "battle/battle.h"

#include <cmath>

#include "battle/battle_screen.h"
#include "core/sound/battle_music.h"

namespace pikorin {

namespace {

// Puts the battle screen and the tab bar on the root clip; the battle screen is the one kept.
std::shared_ptr<Clip> mountScreens(Toolkit& ui, bool isEnglish) {
  addBattleScreens(*ui.rootMc, ui.library, isEnglish);
  return ui.rootMc->child<Clip>("Game");
}

}  // namespace

Battle::Battle(BattleContext context)
    : _p(mountScreens(context.ui, context.isEnglish)),
      save_(context.save),
      ui_(context.ui),
      sound_(context.sound),
      server_(context.server),
      collection_(context.collection),
      _isEnglish(context.isEnglish) {}

void Battle::preInit() {
  for (const char* name : {"Bunsin", "Cyougiri", "Cyougiri2", "New", "Bom"}) ui_.cache(_p->getChildByName(name));
  for (const char* name : {"Bom", "Cyougiri", "Cyougiri2"}) ui_.BtnOff(_p->getChildByName(name));
  for (const char* name : {"Bom", "New", "Warning", "Siren", "Bunsin", "Cyougiri2", "Cyougiri"})
    if (auto clip = _p->getChildByName(name)) clip->visible = false;
}

void Battle::initRuleTables() {
  _meDataArray = makeSkillTable(save_, _isEnglish, [this](int n) { return getTapPow(n); });
  _friendDataArray = makeFriendTable(_isEnglish);
}

std::string Battle::getSkillTxt(int i) const {
  // Rows 1 to 6 show exactly this text on their buy button.
  if (i < 1 || i >= static_cast<int>(_meDataArray.size())) return {};
  return _meDataArray[static_cast<std::size_t>(i)].getBtnTxt();
}

double Battle::getTapPow(int extra) const {
  const double level = save_.loadNumLocal("tapLv") + extra;
  return level + std::round(std::pow(level, 1.3)) - 1;
}

bool Battle::isBoss() const { return _stageNo % 10 == 0; }

std::string Battle::tabType() const { return "Home"; }

bool Battle::isWarningVisible() const { return false; }

bool Battle::loginGachaMustWait() const { return isBoss() || tabType() == "Shop" || isWarningVisible(); }

void Battle::startGameBGM() {
  if (!_isGameHD) return;
  BattleMusicState state;
  state.battleOrSettingsShown = _p->visible;
  state.stageNo = _stageNo;
  if (const auto choice = chooseBattleMusic(state))
    sound_.startBGM(sound_._sounds.get(choice->sound), choice->name, 0, choice->volume);
}

}  // namespace pikorin
