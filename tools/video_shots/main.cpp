// Pictures of the free-gem videos, the login draw and the battle's magic circle with both
// part-timers, in both languages, from a real game on a temporary folder played forward by its
// clock: video_shots [--out DIR] writes video_offer, video_loader, video_bit, video_gem,
// video_simulated, login_before, login_mid, login_ticket, login_drink and battle_circle
// _{ja,en}.png.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

using Game = tools::ShotGame;
using tools::Keys;

void enter(Game& g, double seconds = 0.4) {
  g.root().ui.dialogs.keyDown(Key::Enter);
  g.run(seconds);
}

void tapDrawPart(Game& g, const char* name, double seconds) {
  auto box = g.root().loginDraw.box();
  DisplayPtr part = box->child<Clip>("Body")->getChildByName(name);
  if (!part) part = box->getChildByName(name);
  g.press(part);
  g.run(seconds);
}

struct Shot {
  const char* name;
  Keys keys;
  std::function<void(Game&)> play;
  bool isSimulated = false;
  double r = 0.5;  // every random number of the run: 0.5 wins the petit ticket, 0.05 the drink
};

// GET on the offer, then the simulated networks until a placeholder video plays (a failed
// request is asked again, as a player would).
void watchSimulated(Game& g) {
  for (int tries = 0; tries < 20; ++tries) {
    g.root().videos.showDialogRewardMovie();
    enter(g, 0.3);
    for (int i = 0; i < 60 && !g.root().ui.rootMc->getChildByName("SimulatedVideo"); ++i) g.run(0.1);
    if (g.root().ui.rootMc->getChildByName("SimulatedVideo")) {
      g.run(2.2);
      return;
    }
    while (g.root().ui.dialogs.dialog) enter(g, 0.3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  const auto offer = [](Game& g) {
    g.root().videos.showDialogRewardMovie();
    g.run(0.5);
  };
  const Shot shots[] = {
      {"video_offer", {{"gemKakera", 3}}, offer},
      {"video_loader", {}, [&](Game& g) {
         offer(g);
         enter(g, 0.5);
       }},
      {"video_bit", {{"gemKakera", 2}}, [&](Game& g) {
         offer(g);
         enter(g, 1.6);
       }},
      {"video_gem", {{"gemKakera", 4}, {"gem", 12}}, [&](Game& g) {
         offer(g);
         enter(g, 1.6);
         enter(g, 0.5);
       }},
      {"video_simulated", {}, watchSimulated, true},
      {"login_before", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
       }},
      {"login_mid", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         tapDrawPart(g, "Btn2", 0.75);
       }},
      {"login_ticket", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         tapDrawPart(g, "Btn2", 5);
       }},
      {"login_drink", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         tapDrawPart(g, "Btn2", 5);
       }, false, 0.05},
      {"battle_circle", {{"item_mahouzin", 2}}, [](Game& g) {
         g.root().battle.addBite(false, true);
         g.root().battle.addBite(true, true);
         g.run(2);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Settings settings;
      if (shot.isSimulated) settings.rewardVideos = "simulated";
      Game game(language, *view.renderer, {.keys = shot.keys, .settings = settings, .randoms = {shot.r}});
      game.run(3);
      shot.play(game);
      if (!view.write(game.root(), *out, shot.name)) return 1;
    }
  return 0;
}
