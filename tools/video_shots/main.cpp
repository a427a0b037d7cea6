// Pictures of the free-gem videos, the login draw and the battle's magic circle with both
// part-timers, in both languages, from a real game on a temporary folder played forward by its
// clock: video_shots [--out DIR] writes video_offer, video_loader, video_bit, video_gem,
// video_simulated, login_before, login_mid, login_ticket, login_drink and battle_circle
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
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

using Keys = std::vector<std::pair<std::string, Value>>;

// One game on its own folder: a first run, the keys written, then a later run.
class Game {
 public:
  Game(const char* language, SceneRenderer& renderer, const Keys& keys, Settings settings, double r)
      : language_(language), renderer_(renderer), settings_(std::move(settings)), random_({r}) {
    char pattern[] = "/tmp/video_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : keys) root_->save.saveLocal(key, value);
    root_->leave();
    clock_.advance(11'000);
    start();
    run(3);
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
  void enter(double seconds = 0.4) {
    root_->ui.dialogs.keyDown(Key::Enter);
    run(seconds);
  }
  void tapDrawPart(const char* name, double seconds) {
    auto body = root_->loginDraw.box()->child<Clip>("Body");
    DisplayPtr part = body->getChildByName(name);
    if (!part) part = root_->loginDraw.box()->getChildByName(name);
    const Point p = part->localToGlobal({0, 0});
    root_->ui.stage->pointerDown(p);
    root_->ui.stage->pointerUp(p);
    run(seconds);
  }

 private:
  void start() {
    root_.reset();
    root_ = std::make_unique<GameRoot>(RootServices{clock_, random_, settings_, dir_, language_, nullptr,
                                                    desktopDeviceServices(), {},
                                                    [this](const DisplayObject& source, BitmapData& into, double ox,
                                                           double oy) { renderer_.capture(source, into, ox, oy); }});
    run(0.1);
  }

  const char* language_;
  SceneRenderer& renderer_;
  Settings settings_;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  ScriptedRandom random_;
  std::unique_ptr<GameRoot> root_;
};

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
    g.enter(0.3);
    for (int i = 0; i < 60 && !g.root().ui.rootMc->getChildByName("SimulatedVideo"); ++i) g.run(0.1);
    if (g.root().ui.rootMc->getChildByName("SimulatedVideo")) {
      g.run(2.2);
      return;
    }
    while (g.root().ui.dialogs.dialog) g.enter(0.3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  SceneRenderer renderer(screen.renderer(), font);
  const auto offer = [](Game& g) {
    g.root().videos.showDialogRewardMovie();
    g.run(0.5);
  };
  const Shot shots[] = {
      {"video_offer", {{"gemKakera", 3}}, offer},
      {"video_loader", {}, [&](Game& g) {
         offer(g);
         g.enter(0.5);
       }},
      {"video_bit", {{"gemKakera", 2}}, [&](Game& g) {
         offer(g);
         g.enter(1.6);
       }},
      {"video_gem", {{"gemKakera", 4}, {"gem", 12}}, [&](Game& g) {
         offer(g);
         g.enter(1.6);
         g.enter(0.5);
       }},
      {"video_simulated", {}, watchSimulated, true},
      {"login_before", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
       }},
      {"login_mid", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         g.tapDrawPart("Btn2", 0.75);
       }},
      {"login_ticket", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         g.tapDrawPart("Btn2", 5);
       }},
      {"login_drink", {}, [](Game& g) {
         g.root().loginDraw.showLoginGacha();
         g.run(0.5);
         g.tapDrawPart("Btn2", 5);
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
      Game game(language, renderer, shot.keys, settings, shot.r);
      shot.play(game);
      const std::string path =
          *out + "/" + shot.name + "_" + (game.root()._isEnglish ? "en" : "ja") + ".png";
      if (!tools::writePicture(screen, renderer, *game.root().ui.stage, path)) return 1;
    }
  return 0;
}
