// Pictures of the angel event, in both languages, from a real game on a temporary folder at stage
// 25 whose random numbers are all one value, so each chest's kind follows from it:
// angel_shots [--out DIR] writes angel_flying, chest_burst, countdown, coin_chest, ad_offer,
// ad_chest and ad_chest_open _{ja,en}.png.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

using Game = tools::ShotGame;

AngelEvent& angel(Game& g) { return g.root().battle.angel(); }

// An enemy that outlives the pictures: no clear and no hint gets in the angel's way.
void keepEnemyStanding(Game& g) { g.root().battle._enemyHP = g.root().battle._enemyHpMax = 1e12; }

// Waits for the angel's next visit, 1.5 s into it.
void untilAngel(Game& g) {
  for (int i = 0; i < 200 * 60 && !angel(g)._takaraMc->visible; ++i) g.run(1.0 / 60);
  g.run(1.5);
}

// Taps the angel on its next visit and waits until its chest has opened.
void openChest(Game& g) {
  untilAngel(g);
  g.press(angel(g)._takaraMc->getChildByName("Chara"));
  g.run(1.7);
}

struct Shot {
  const char* name;
  double u;  // every random number of the game
  std::function<void(Game&)> play;
};

// The second chest at u = 0.1 makes the ad offer (the first gives a short auto tap).
void toAdOffer(Game& g) {
  openChest(g);
  g.run(8);
  openChest(g);
}

void toAdChest(Game& g) {
  toAdOffer(g);
  DisplayPtr ok;
  g.root().ui.exeChild(g.root().ui.dialogs.dialog, [&](const DisplayPtr& c) {
    if (!ok && c->name == "BtnOK") ok = c;
  });
  g.press(ok);
  g.run(5.5);
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  const Shot shots[] = {
      {"angel_flying", 0.5,
       [](Game& g) {
         untilAngel(g);
         g.run(2.5);
       }},
      {"chest_burst", 0.5,
       [](Game& g) {
         untilAngel(g);
         g.press(angel(g)._takaraMc->getChildByName("Chara"));
         g.run(1.3);
       }},
      {"countdown", 0.7,
       [](Game& g) {
         openChest(g);
         g.run(2);
       }},
      {"coin_chest", 0.9, [](Game& g) { openChest(g); }},
      {"ad_offer", 0.1, toAdOffer},
      {"ad_chest", 0.1, toAdChest},
      {"ad_chest_open", 0.1,
       [](Game& g) {
         toAdChest(g);
         g.press(g.root().battle._p->children().back());
         g.run(0.9);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, *view.renderer,
                {.keys = {{"stageNo", 25}, {"coin", 12345}, {"isHideContinue", true}}, .randoms = {shot.u}});
      keepEnemyStanding(game);
      shot.play(game);
      if (!view.write(game.root(), *out, shot.name)) return 1;
    }
  return 0;
}
