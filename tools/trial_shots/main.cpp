// Pictures of the trial castle, in both languages, from a real game on a temporary folder at stage
// 63, against an in-process game server that knows three other players: trial_shots [--out DIR]
// writes castle_panel, stage_input, fee_dialog, helper_picker, trial_warning and helper_jump
// _{ja,en}.png.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_root.h"
#include "game_server.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_game.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

using Game = tools::ShotGame;

// A game at stage 63, online with the server.
const tools::Keys kStage63 = {{"stageNo", 63}, {"coin", 12345}, {"gem", 3}, {"isHideContinue", true}};

// Opens the castle and waits (in real time) for the server's helpers.
void openCastle(Game& g) {
  g.tap(g.root().battle._p->getChildByName("BtnSiren"));
  for (int i = 0; i < 200 && g.root().battle._helperArray.size() > 4; ++i) {
    usleep(10'000);
    g.root().frame();
  }
  g.run(0.2);
}

std::shared_ptr<Clip> row(Game& g, const char* name) {
  return g.root().ui.rootMc->child<Clip>("Siren")->child<Clip>(name)->child<Clip>("BtnOK");
}

struct Shot {
  const char* name;
  std::function<void(Game&)> play;
};

// The helper picker over the server's helpers, its second row picked after wait seconds.
void pickSecondHelper(Game& g, double wait) {
  openCastle(g);
  g.tap(row(g, "Item4"));
  for (const auto& c : g.root().ui.rootMc->children())
    if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
      for (const auto& r : list->children())
        if (auto clip = std::dynamic_pointer_cast<Clip>(r); clip && list->itemOf(*clip) && list->itemOf(*clip)->i == 1) {
          g.tap(clip->getChildByName("BtnOK"));
          g.run(wait);
          return;
        }
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  server::GameServer gameServer(options);
  std::string error;
  if (!gameServer.start(error)) {
    std::fprintf(stderr, "cannot start the game server: %s\n", error.c_str());
    return 1;
  }
  gameServer.setFixedTime(1'700'000'000);  // the games' own clock: no time away to pay for
  gameServer.setHelperPlayers({{"u1", "Hana", 1520}, {"u2", "Taro", 640}, {"u3", "Kenta", 77}});
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  const Shot shots[] = {
      {"castle_panel", [](Game& g) { openCastle(g); }},
      {"stage_input",
       [](Game& g) {
         openCastle(g);
         g.tap(row(g, "ItemMugen"));
       }},
      {"fee_dialog",
       [](Game& g) {
         openCastle(g);
         g.tap(row(g, "Item10000"));
       }},
      {"helper_picker",
       [](Game& g) {
         openCastle(g);
         g.tap(row(g, "Item4"));
       }},
      {"trial_warning", [](Game& g) { pickSecondHelper(g, 1.2); }},
      {"helper_jump", [](Game& g) { pickSecondHelper(g, 2.8); }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Settings settings;
      settings.serverBase = gameServer.baseUrl();
      Game game(language, *view.renderer, {.keys = kStage63, .settings = settings, .online = true});
      shot.play(game);
      if (!view.write(game.root(), *out, shot.name)) return 1;
    }
  return 0;
}
