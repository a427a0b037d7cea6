// The drink counter on the battle screen and its button, which spends a drink to end every skill's
// cooldown at once.
#include "battle/battle.h"
#include "battle/skill_button.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {
// The product starts from a double because 100 days is 8,640,000,000 ms, more than a 32-bit int
// can hold.
constexpr double kHundredDaysMs = 100.0 * 24 * 60 * 60 * 1000;
}  // namespace

// With n = 0 this only redraws the counter, and any other n is added to the saved count first. The
// save comes before the clip is looked up, so a missing "Drink" clip loses no drinks.
void Battle::updateDrink(int n) {
  if (!save_.isExistLocal("item_drink")) save_.saveLocal("item_drink", 0);
  if (n != 0) save_.addLocal("item_drink", n);
  auto drink = child("Drink");
  if (!drink) return;
  auto txt = drink->child<TextField>("_txt");
  txt->setText("x" + numberToText(save_.loadLocal("item_drink").toNumber()));
  // The icon follows the text's width, so it is placed after setText: a text 40 wide puts it at x
  // = -46.
  if (auto icon = drink->getChildByName("Icon")) icon->x = -txt->width() - 6;
}

void Battle::initDrinkButton() { ui_.Btn(child("Drink"), [this] { onDrink(); }); }

// Skill ids count from 1 while _wazaBtns counts from 0. A skill with no saved level is passed
// over, so its cooldown can't cost the player a drink.
bool Battle::anyOwnedSkillCooling() const {
  for (int id = 1; id <= static_cast<int>(_wazaBtns.size()); ++id)
    if (save_.loadLocal("wazaLv" + std::to_string(id)).truthy() && !isValidWazaTime(id)) return true;
  return false;
}

// Of the three outcomes only the last spends a drink. The empty stock is tested first, so a player
// without drinks gets that message even when every skill is ready.
void Battle::onDrink() {
  auto drink = child("Drink");
  if (!drink) return;
  std::string text, colour = "FFFFFF";
  if (!save_.loadLocal("item_drink").truthy()) {
    ui_.Flash(drink, -1);
    sound_.SndSE(sound_._SE_cancel);
    text = _isEnglish ? "SuperDrink is\nnot currently." : "現在ﾀﾎﾞﾋﾞﾀﾝD\nはありません";
  } else if (!anyOwnedSkillCooling()) {
    // Nothing to heal: the drink is kept.
    text = _isEnglish ? "All skill is\nready" : "回復が必要な\n技はありません";
  } else {
    text = _isEnglish ? "Heal all\nskills!" : "全技を\n回復しました！";
    colour = "FFFF00";
    // The drink is taken and flushed before the skills are healed, and updateDrink() then runs
    // with no amount, so it redraws without counting twice.
    save_.addLocal("item_drink", -1);
    save_.flushLocal();
    updateDrink();
    healAllSkill();
  }
  ui_.animeTxtY("<font size='22' color='#" + colour + "'>" + text + "</font>", drink->x + _p->x - 50,
                drink->y + _p->y - 50, 0, 2, -100, false, 2);
}

void Battle::healAllSkill() {
  // Every goal far in the past, owned or not, running or not: a running effect goes on.
  for (int id = 1; id <= static_cast<int>(_wazaBtns.size()); ++id) saveWazaTime(id, -kHundredDaysMs);
  for (std::size_t k = 0; k < _wazaBtns.size(); ++k) {
    // The callback holds the button weakly, so a waiting animation doesn't keep it alive; if it
    // has gone, sound and text are skipped.
    std::weak_ptr<SkillButton> weak = _wazaBtns[k];
    // Each button starts 0.06 s after the one before, so the fifth begins at 0.24 s. The cooldowns
    // themselves have already ended in the loop above.
    ui_.T(_wazaBtns[k], {{"d", 0.06 * static_cast<double>(k)},
                         {"t", 0.7},
                         {"tr", easeOutBack},
                         {"sx", 1},
                         {"sy", 1},
                         {"be", Value::record({{"scaleX", 2}, {"scaleY", 2}})},
                         {"st", TweenCall([this, weak] {
                            auto button = weak.lock();
                            if (!button) return;
                            sound_.SndSE("SE_heart");
                            ui_.animeTxtY(std::string("<font size='26' color='#88FF88'>") +
                                              (_isEnglish ? "HEAL!" : "回復！") + "</font>",
                                          ui_.getRootX(button), ui_.getRootY(button) - 28, 0, 2, -150, false, 2.5);
                          })}});
  }
}

}  // namespace pikorin
