// The magic circle: a button on the battle screen with the count of circles held. A press spends
// one and fires one of the five item skills at once, owned or not, without touching its cooldown;
// the bird (the strongest) only comes while the enemy has half its HP or more.
#include <cmath>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/random.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr int kFirstItemSkillFrame = 8;  // the missile; then the colony, the meteor, the monsters
constexpr int kBirdFrame = 12;
constexpr double kRefreshSeconds = 0.8;

}  // namespace

void Battle::initMahouzin() {
  auto m = child("Mahouzin");
  if (!m) return;
  if (onMahouzin) m->off(PointerEventType::Press, onMahouzin);
  // Acts on the press itself, without a button's delay: the skill answers the tap at once.
  onMahouzin = m->on(PointerEventType::Press, [this](const PointerEvent&) {
    auto button = child("Mahouzin");
    if (!button || save_.loadNumLocal("item_mahouzin") == 0) return;
    sound_.SndSE(sound_._SE_select);
    const int top = _enemyHpMax > 0 && _enemyHP / _enemyHpMax < 0.5 ? kBirdFrame - 1 : kBirdFrame;
    // Halves round up, so the two ends of the range come half as often as the frames between.
    const int frame = static_cast<int>(std::floor(kFirstItemSkillFrame + (top - kFirstItemSkillFrame) * random_.next() + 0.5));
    startWaza(frame, nullptr, true);
    ui_.animeTxtY(std::string("<font size='32' color='#FFFF00'>") +
                      (_isEnglish ? "Magic square\ninvocation!" : "魔方陣発動！") + "</font>",
                  _p->x + button->x + 40, _p->y + button->y - 40, 0x330000, 3, -80, false);
    button->visible = false;
    save_.addLocal("item_mahouzin", -1);
    ui_.T(button, {{"d", kRefreshSeconds}, {"comp", TweenCall([this] { updateMahouzin(); })}});
  });
}

void Battle::updateMahouzin() {
  auto m = child("Mahouzin");
  if (!m) return;
  ui_.RT(m);
  const int n = save_.loadNumLocal("item_mahouzin");
  m->visible = n > 0;
  if (auto txt = m->child<TextField>("_txt")) txt->setText("x" + std::to_string(n));
}

}  // namespace pikorin
