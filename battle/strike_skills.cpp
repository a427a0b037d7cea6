// The shop skills' strikes: a missile, a space colony and a meteor falling on the enemy, the
// night parade of sixteen monsters with its four blows, and the bird that takes a third of the
// enemy's HP.
#include <array>
#include <string>

#include "battle/battle.h"
#include "battle/round_up.h"
#include "battle/skill_rules.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// One falling strike: the library clip to make, the sound played as the fall starts, the two end
// points in `_p`, the clip's rotation, which stays fixed during the fall, and the length of the
// fall in seconds. The points are used as they stand; only the clip's own size is multiplied by
// `_scale`.
struct Fall {
  const char* clip;
  const char* sound;
  Point from;
  double rotation;
  Point to;
  double seconds;
};
// By id − 7: where each falls from and lands, in the battle screen's coordinates.
constexpr std::array<Fall, 3> kFalls = {{
    {"MC_missle", "SE_fall_missle", {-390, -500}, -210, {-10, -50}, 1.25},
    {"MC_colony", "SE_fall_colony", {400, -700}, 0, {50, -80}, 1.45},
    {"MC_meteo", "SE_fall_fantasy", {0, -700}, 0, {0, -50}, 1.3},
}};

// The last monster sets out at 15 × 0.4 = 6 s and runs for 6 s, so the parade is over about 12 s
// after the call.
constexpr int kMonsters = 16;
constexpr double kMonsterGap = 0.4;
// The blows are 1.6 s apart and follow their own clock, not the place of a monster. The last one,
// at 6.35 s, comes shortly after the last monster has set out.
constexpr std::array<double, 4> kMonsterBlows = {1.55, 3.15, 4.75, 6.35};
constexpr int kBirdFrame = 495;
constexpr double kBirdHitAt = 0.73;  // 0.15 s into its shaking

}  // namespace

// The base that the falling strikes, the parade's blows and one form of the bird's blow build on.
// The "item_double_sword" entry is read again at every call, and the strikes call this when they
// land, so a change made while one is under way still counts.
double Battle::strikeBase() const { return getCyougiriDMG(0, save_.loadLocal("item_double_sword").truthy()); }

// The impact shared by the falling strikes. The caller has already taken the HP; this adds the
// text, sound, squash and shake. Only the text depends on `_p` being visible, so a strike that
// lands behind another page is still heard and still shakes the screen.
void Battle::landStrike(const std::string& html) {
  if (_p->visible) ui_.animeTxtY(html, Toolkit::W2, Toolkit::H2, 0xFF0000, 3.2, -500, false, 4);
  sound_.SndSE("SE_bom_big");
  damageEnemy(0.6, 180);
  ui_.Shake(ui_.rootMc);
}

// `id` must be 7, 8 or 9, because id − 7 is the index into both `kFalls` and
// `rules::kFallingStrikes`. The two tables must therefore keep the same order, or a clip would
// land with another strike's damage and text.
void Battle::fallingStrike(int id) {
  const Fall& fall = kFalls[static_cast<std::size_t>(id - 7)];
  const rules::StrikeSkill& strike = rules::kFallingStrikes[static_cast<std::size_t>(id - 7)];
  sound_.SndSE(fall.sound);
  auto clip = ui_.library.make(fall.clip);
  ui_.AD(_p, clip, fall.from.x, fall.from.y, _scale);
  clip->rotation = fall.rotation;
  ui_.BtnOff(clip);
  // The landing callback holds the clip weakly and so does not prolong its life. Damage, text and
  // explosion do not depend on the lock; only the clip's own exit does.
  std::weak_ptr<Clip> weak = clip;
  ui_.T(clip, {{"x", fall.to.x}, {"y", fall.to.y}, {"t", fall.seconds}, {"tr", easeNone}, {"comp", TweenCall([this, weak, strike] {
                 // The slash damage of the moment it lands.
                 const double damage = rules::roundUp(strikeBase() * strike.multiple);
                 // The HP call takes a change, hence the minus sign. The damage is rounded once,
                 // after the multiple: a base of 10 with a multiple of 2.25 gives 22.5 and takes
                 // 23.
                 updateEnemyHP(-damage);
                 landStrike("<font size='50' color='#FFFF00'>" + std::string(_isEnglish ? strike.en : strike.ja) + "\n" +
                            numberToText(damage) + " DMG</font>");
                 if (auto c = weak.lock()) ui_.TR(c, {{"d", 0.1}});
                 // "Bom" is a lasting child of the battle screen that each strike uses again. It
                 // starts at 0.6 of the normal scale, is guided by the four pulse scales to full
                 // size within 1 s, then shrinks to 0 in 0.3 s. Without such a child the strike
                 // still does its damage.
                 if (auto bom = _p->getChildByName("Bom")) {
                   bom->visible = true;
                   bom->scaleX = bom->scaleY = 0.6 * _scale;
                   ui_.HD(bom);
                   Value pulses = Value::list();
                   for (double s : {1.3, 0.9, 1.2, 1.0})
                     pulses.asList().push_back(Value::record({{"scaleX", s * _scale}, {"scaleY", s * _scale}}));
                   std::weak_ptr<DisplayObject> weakBom = bom;
                   ui_.T(bom, {{"s", _scale}, {"t", 1}, {"be", pulses}, {"comp", TweenCall([this, weakBom] {
                               if (auto b = weakBom.lock())
                                 ui_.T(b, {{"s", 0}, {"t", 0.3}, {"comp", TweenCall([weakBom] {
                                             // Hidden rather than removed, so that the next strike
                                             // finds it by name; that strike sets its visibility
                                             // and scale anew.
                                             if (auto gone = weakBom.lock()) gone->visible = false;
                                           })}});
                             })}});
                 }
               })}});
}

// Everything is scheduled at the call: the monsters, the blows and the second running sound at 2
// s. Nothing here cancels those calls, so the parade goes on when the player opens another page.
void Battle::startHyakkiYakou() {
  sound_.startBGM(std::string_view("BGM_monster"), "BGM_monster");
  sound_.SndSE("SE_run");
  ui_.delayedCall(2, [this] { sound_.SndSE("SE_run"); });
  // The field darkens during the first 0.5 s and brightens again from 6 s to 6.5 s, around the
  // last blow at 6.35 s.
  if (auto bg = _p->getChildByName("Bg")) {
    ui_.T(bg, {{"br", -2}, {"t", 0.5}});
    ui_.T(bg, {{"br", 0}, {"d", 6}, {"t", 0.5}});
  }
  for (int k = 0; k < kMonsters; ++k)
    ui_.delayedCall(k * kMonsterGap, [this] {
      auto monster = collection_.getMC_chara_body();
      ui_.RadFrame(monster);
      ui_.AD(_p, monster, -Toolkit::W2 - 100.0, -80.0, 0.65 * _scale);
      ui_.BtnOff(monster);
      ui_.Edge(monster, 4, 0xE9DEFF);  // a pale glow: the parade runs across the darkened field
      ui_.cache(monster);               // the glow is drawn once, then only moved and rocked
      ui_.Rizumu(monster);
      std::weak_ptr<Clip> weak = monster;
      ui_.TR(monster, {{"x", Toolkit::W2 + 200.0}, {"t", 6}, {"tr", easeOutQuad}, {"comp", TweenCall([this, weak] {
                         if (auto m = weak.lock()) ui_.RT(m);  // its bobbing ends with its run
                       })}});
    });
  // Each blow takes the full strike base, so the parade deals about four times that in all. The
  // damage is worked out when the blow falls, which lets one blow differ from the next if the base
  // has changed.
  for (double at : kMonsterBlows)
    ui_.delayedCall(at, [this] {
      const double damage = rules::roundUp(strikeBase());
      updateEnemyHP(-damage);
      const std::string text = _isEnglish ? "Monsters!!" : "百鬼夜行！";
      if (_p->visible)
        ui_.animeTxtY("<font size='45' color='#FFFF00'><font color='#00FFFF'>" + text + "</font>\n" +
                          numberToText(damage) + " DMG</font>",
                      Toolkit::W2, Toolkit::H2 - 80, 0xFF0000, 3.2, -500, false, 4);
      sound_.SndSE("SE_bom_big");
      damageEnemy(0.6, 180);
      ui_.Shake(ui_.rootMc);
    });
}

void Battle::startOee() {
  // The share is fixed when the bird is called: an enemy spawned meanwhile takes the old one's.
  // Under a warning the HP at spawn is a placeholder, so the share is taken when the bird hits.
  const bool duringWarning = _isWarning;
  // These values are read once, so the blow keeps the form chosen when the bird was called. With
  // `_oeeSlush` at 0 the bird takes a share of the enemy's full HP; otherwise it strikes with the
  // strike base and a factor taken between 3 and `_oeeSlush`.
  const double oeeSlush = _oeeSlush;
  const double factor = oeeSlush != 0 ? Rad3(3, oeeSlush) : 0;
  const double share = rules::birdDamage(_enemyHpMax, _oeeRate, 0, 0, 0);
  auto bird = collection_.getMC_chara_body();
  // The body shows its frame 2 while the bird flies in and turns to frame 1 at 0.58 s, when the
  // shaking starts.
  bird->gotoAndStop(kBirdFrame);
  auto body = bird->child<Clip>("Body");
  if (body) body->gotoAndStop(2);
  ui_.AD(_p, bird, -550.0, -100.0, 0.8 * _scale);
  ui_.BtnOff(bird);
  sound_.SndSE("SE_bird_start", 0, 1.6);
  ui_.T(bird, {{"x", -50}, {"t", 0.3}, {"tr", easeOutQuad}});
  std::weak_ptr<Clip> weak = bird;
  // The bird has arrived after 0.3 s and waits until now. It then shakes for 1 s, and its exit
  // starts 1.6 s from here, about 2.2 s after the call, and takes 0.6 s.
  ui_.delayedCall(0.58, [this, weak] {
    auto b = weak.lock();
    if (!b) return;
    sound_.SndSE("SE_oee", 0, 2);
    if (auto look = b->child<Clip>("Body")) look->gotoAndStop(1);
    Value shake = Value::list();
    // Twelve points, each up to 20 away from the resting place (−50, −100) on either axis; the
    // tween itself ends exactly on that place.
    for (int i = 0; i < 12; ++i)
      shake.asList().push_back(Value::record({{"x", -50 + Rad3(-20, 20)}, {"y", -100 + Rad3(-20, 20)}}));
    ui_.T(b, {{"x", -50}, {"y", -100}, {"t", 1}, {"be", shake}, {"tr", easeNone}});
    ui_.TR(b, {{"s", 0}, {"d", 1.6}, {"t", 0.6}});
  });
  // The hit is scheduled apart from the clip, so the damage falls even if the bird is already
  // gone.
  ui_.delayedCall(kBirdHitAt, [this, duringWarning, oeeSlush, factor, share] {
    // The share fixed at the call is the default. The strike form replaces it whenever `oeeSlush`
    // is not 0, under a warning too; without it, a call made during a warning works the share out
    // again from the present maximum HP.
    double damage = share;
    if (oeeSlush != 0)
      damage = rules::birdDamage(0, 0, oeeSlush, strikeBase(), factor);
    else if (duringWarning)
      damage = rules::birdDamage(_enemyHpMax, _oeeRate, 0, 0, 0);
    sound_.SndSE("SE_bom_big");
    updateEnemyHP(-damage);
    // A squash of 0, where the other strikes use 0.6, pulls the enemy towards nothing before it
    // springs back.
    damageEnemy(0, 180);
    if (_p->visible)
      ui_.animeTxtY("<font size='45' color='#FFFF00'>" + std::string(_isEnglish ? "Reverse" : "オエー") + "\n" +
                        addComma(damage, true, _isEnglish) + " DMG</font>",
                    Toolkit::W2, Toolkit::H2, 0xFF0000, 3.2, -500, false, 4);
    ui_.FlashCol(enemyBody(), 0xFF0000, 0.2);
  });
}

}  // namespace pikorin
