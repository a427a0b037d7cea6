// Pictures of the trial castle, in both languages, from a real game on a temporary folder at stage
// 63, against an in-process game server that knows three other players: trial_shots [--out DIR]
// writes castle_panel, stage_input, fee_dialog, helper_picker, trial_warning and helper_jump
// _{ja,en}.png.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_root.h"
#include "game_server.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

// One game on its own folder at stage 63, online with the server, its helper list fetched.
class Game {
 public:
  Game(const char* language, SceneRenderer& renderer, const std::string& serverBase)
      : language_(language), renderer_(renderer) {
    char pattern[] = "/tmp/trial_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    settings_.serverBase = serverBase;
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : std::vector<std::pair<std::string, Value>>{
             {"stageNo", 63}, {"coin", 12345}, {"gem", 3}, {"isHideContinue", true}})
      root_->save.saveLocal(key, value);
    root_->leave();
    clock_.advance(11'000);
    start();
  }
  ~Game() {
    root_.reset();
    std::filesystem::remove_all(dir_);
  }

  GameRoot& root() { return *root_; }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock_.advance(1000.0 / 60);
      root_->frame();
    }
  }
  void tap(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    root_->ui.stage->pointerDown(p);
    root_->ui.stage->pointerUp(p);
    run(0.3);
  }
  // Opens the castle and waits (in real time) for the server's helpers.
  void openCastle() {
    tap(root_->battle._p->getChildByName("BtnSiren"));
    for (int i = 0; i < 200 && root_->battle._helperArray.size() > 4; ++i) {
      usleep(10'000);
      root_->frame();
    }
    run(0.2);
  }
  std::shared_ptr<Clip> row(const char* name) {
    return root_->ui.rootMc->child<Clip>("Siren")->child<Clip>(name)->child<Clip>("BtnOK");
  }

 private:
  void start() {
    root_.reset();
    root_ = std::make_unique<GameRoot>(RootServices{clock_, random_, settings_, dir_, language_,
                                                    std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
                                                    [this](const DisplayObject& source, BitmapData& into, double ox,
                                                           double oy) { renderer_.capture(source, into, ox, oy); }});
    run(0.1);
  }

  const char* language_;
  SceneRenderer& renderer_;
  Settings settings_;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  SeededRandom random_{7};
  std::unique_ptr<GameRoot> root_;
};

struct Shot {
  const char* name;
  std::function<void(Game&)> play;
};

// The helper picker over the server's helpers, its second row picked after wait seconds.
void pickSecondHelper(Game& g, double wait) {
  g.openCastle();
  g.tap(g.row("Item4"));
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
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  SceneRenderer renderer(screen.renderer(), font);
  const Shot shots[] = {
      {"castle_panel", [](Game& g) { g.openCastle(); }},
      {"stage_input",
       [](Game& g) {
         g.openCastle();
         g.tap(g.row("ItemMugen"));
       }},
      {"fee_dialog",
       [](Game& g) {
         g.openCastle();
         g.tap(g.row("Item10000"));
       }},
      {"helper_picker",
       [](Game& g) {
         g.openCastle();
         g.tap(g.row("Item4"));
       }},
      {"trial_warning", [](Game& g) { pickSecondHelper(g, 1.2); }},
      {"helper_jump", [](Game& g) { pickSecondHelper(g, 2.8); }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, renderer, gameServer.baseUrl());
      shot.play(game);
      const std::string path = *out + "/" + shot.name + "_" + (game.root()._isEnglish ? "en" : "ja") + ".png";
      if (!tools::writePicture(screen, renderer, *game.root().ui.stage, path)) return 1;
    }
  return 0;
}
