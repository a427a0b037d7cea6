#pragma once
// The skill bar as a player meets it: a later run of a prepared save, presses on the bar's
// buttons, and a record of the enemy's HP frame by frame to see when each blow lands.

#include <string>
#include <vector>

#include "battle_fixture.h"

namespace pikorin::testing {

class SkillRun : public BattleRun {
 public:
  explicit SkillRun(RootOptions options = {}) : BattleRun(std::move(options)) {}

  LocalSave& save() { return h->save; }
  double now() { return root().server.getNowTime(); }
  std::shared_ptr<SkillButton> button(int id) { return battle()._wazaBtns.at(static_cast<std::size_t>(id - 1)); }
  std::string label(int id) { return button(id)->child<TextField>("_txt")->text(); }

  // Drags the bar sideways, as a player would, until the button is well on the screen.
  void bringIntoView(int id) {
    for (int tries = 0; tries < 4 && !inView(id); ++tries) {
      const double step = button(id)->localToGlobal({0, 0}).x > 320 ? -40 : 40;
      h->ui.stage->pointerDown({320, 760});
      for (int i = 1; i <= 8; ++i) {
        h->ui.stage->pointerMove({320 + step * i, 760});
        h.frame();
      }
      h->ui.stage->pointerUp({320 + step * 8, 760});
      h.run(0.5);  // the glide settles
    }
  }
  bool inView(int id) {
    const double x = button(id)->localToGlobal({0, 0}).x;
    return button(id)->visible && x > 50 && x < 590;
  }
  // A press and release on the middle of a button (brought into view first), then the frames
  // until the bar has run its press handler (0.18 s later).
  void pressSkill(int id) {
    bringIntoView(id);
    const Point p = button(id)->localToGlobal({0, 0});
    h->ui.stage->pointerDown(p);
    h->ui.stage->pointerUp(p);
    h.run(0.2);
  }

  // An enemy that outlives any test: the blows are read off its HP.
  void sturdyEnemy(double hp = 1e12) { battle()._enemyHP = battle()._enemyHpMax = hp; }

  struct Blow {
    double at;  // seconds since the record started
    double damage;
  };
  // Runs frames for the given seconds, noting every drop of the enemy's HP.
  std::vector<Blow> recordBlows(double seconds) {
    std::vector<Blow> blows;
    double hp = battle()._enemyHP;
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int f = 1; f <= frames; ++f) {
      h.frame();
      if (const double now = battle()._enemyHP; now < hp) blows.push_back({f / 60.0, hp - now});
      hp = battle()._enemyHP;
    }
    return blows;
  }
};

// No party member hired, so only skills and taps touch the enemy.
inline const SaveKeys kNoParty = {{"friendLv1", 0}};

}  // namespace pikorin::testing
