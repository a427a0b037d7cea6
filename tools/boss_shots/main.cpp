// Pictures of a boss running out of time, in both languages, from a real game on a temporary
// folder played forward by its clock: boss_shots [--out DIR] writes boss_countdown, continue
// (at 7.3 s), drink_offer, short_balance, retire_notice, rematch, continued and resume_bonus
// _{ja,en}.png, and the gem confirmation of a drink pack, gem_confirm_{ja,en}.png.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_game.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

using Game = tools::ShotGame;
using tools::Keys;

struct Shot {
  const char* name;
  Keys keys;
  std::function<void(Game&)> play;
};

const Keys kBoss30 = {{"stageNo", 30}, {"coin", 4321}};

DisplayPtr offerPart(Game& g, const char* name) { return g.root().battle._continueMc->getChildByName(name); }

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  auto timedOut = [](Game& g) { g.run(30.2); };
  const Shot shots[] = {
      {"boss_countdown", kBoss30, [](Game& g) { g.run(12.4); }},
      {"continue", kBoss30, [&](Game& g) {
         timedOut(g);
         g.run(2.4);
       }},
      {"drink_offer", {{"stageNo", 30}, {"gem", 3}},
       [&](Game& g) {
         timedOut(g);
         g.tap(offerPart(g, "BtnOK"));
         g.run(0.3);
       }},
      {"short_balance", kBoss30,
       [&](Game& g) {
         timedOut(g);
         g.tap(offerPart(g, "BtnOK"));
         g.root().ui.dialogs.keyDown(Key::Enter);
         g.run(0.5);
       }},
      {"retire_notice", kBoss30,
       [&](Game& g) {
         timedOut(g);
         g.tap(offerPart(g, "BtnRetire"));
         g.run(0.8);
       }},
      {"rematch", {{"stageNo", 30}, {"retireCount", 1}, {"isHideContinue", true}}, [](Game& g) { g.run(32); }},
      {"continued", {{"stageNo", 30}, {"item_drink", 3}},
       [&](Game& g) {
         timedOut(g);
         g.tap(offerPart(g, "BtnOK"));
         g.run(0.5);
       }},
      {"gem_confirm", {{"gem", 12}, {"item_drink", 3}},
       [](Game& g) {
         g.root().economy.consumeGem(500, {}, "item_drink");
         g.run(0.5);
       }},
      {"resume_bonus", {{"stageNo", 12}, {"coin", 900}},
       [](Game& g) {
         g.restart(60 * 60'000);
         g.run(1.6);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, *view.renderer, {.keys = shot.keys});
      shot.play(game);
      if (!view.write(game.root(), *out, shot.name)) return 1;
    }
  return 0;
}
