// Pictures of the angel event, in both languages, from a real game on a temporary folder at stage
// 25 whose random numbers are all one value, so each chest's kind follows from it:
// angel_shots [--out DIR] writes angel_flying, chest_burst, countdown, coin_chest, ad_offer,
// ad_chest and ad_chest_open _{ja,en}.png.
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

class SameRandom final : public RandomSource {
 public:
  explicit SameRandom(double u) : u_(u) {}
  double next() override { return u_; }

 private:
  double u_;
};

// One game on its own folder at stage 25, its battle standing.
class Game {
 public:
  Game(const char* language, double u, SceneRenderer& renderer) : language_(language), random_(u), renderer_(renderer) {
    char pattern[] = "/tmp/angel_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : std::vector<std::pair<std::string, Value>>{
             {"stageNo", 25}, {"coin", 12345}, {"isHideContinue", true}})
      root_->save.saveLocal(key, value);
    root_->leave();
    clock_.advance(11'000);
    start();
    // An enemy that outlives the pictures: no clear and no hint gets in the angel's way.
    root_->battle._enemyHP = root_->battle._enemyHpMax = 1e12;
  }
  ~Game() {
    root_.reset();
    std::filesystem::remove_all(dir_);
  }

  GameRoot& root() { return *root_; }
  AngelEvent& angel() { return root_->battle.angel(); }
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
  }
  // Waits for the angel's next visit, 1.5 s into it.
  void untilAngel() {
    for (int i = 0; i < 200 * 60 && !angel()._takaraMc->visible; ++i) run(1.0 / 60);
    run(1.5);
  }
  // Taps the angel on its next visit and waits until its chest has opened.
  void openChest() {
    untilAngel();
    tap(angel()._takaraMc->getChildByName("Chara"));
    run(1.7);
  }

 private:
  void start() {
    root_.reset();
    root_ = std::make_unique<GameRoot>(RootServices{clock_, random_, Settings{}, dir_, language_, nullptr,
                                                    desktopDeviceServices(), {},
                                                    [this](const DisplayObject& source, BitmapData& into, double ox,
                                                           double oy) { renderer_.capture(source, into, ox, oy); }});
    run(0.1);
  }

  const char* language_;
  SameRandom random_;
  SceneRenderer& renderer_;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  std::unique_ptr<GameRoot> root_;
};

struct Shot {
  const char* name;
  double u;  // every random number of the game
  std::function<void(Game&)> play;
};

// The second chest at u = 0.1 makes the ad offer (the first gives a short auto tap).
void toAdOffer(Game& g) {
  g.openChest();
  g.run(8);
  g.openChest();
}

void toAdChest(Game& g) {
  toAdOffer(g);
  DisplayPtr ok;
  g.root().ui.exeChild(g.root().ui.dialogs.dialog, [&](const DisplayPtr& c) {
    if (!ok && c->name == "BtnOK") ok = c;
  });
  g.tap(ok);
  g.run(5.5);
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
  const Shot shots[] = {
      {"angel_flying", 0.5,
       [](Game& g) {
         g.untilAngel();
         g.run(2.5);
       }},
      {"chest_burst", 0.5,
       [](Game& g) {
         g.untilAngel();
         g.tap(g.angel()._takaraMc->getChildByName("Chara"));
         g.run(1.3);
       }},
      {"countdown", 0.7,
       [](Game& g) {
         g.openChest();
         g.run(2);
       }},
      {"coin_chest", 0.9, [](Game& g) { g.openChest(); }},
      {"ad_offer", 0.1, toAdOffer},
      {"ad_chest", 0.1, toAdChest},
      {"ad_chest_open", 0.1,
       [](Game& g) {
         toAdChest(g);
         g.tap(g.root().battle._p->children().back());
         g.run(0.9);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, shot.u, renderer);
      shot.play(game);
      const std::string path = *out + "/" + shot.name + "_" + (game.root()._isEnglish ? "en" : "ja") + ".png";
      if (!tools::writePicture(screen, renderer, *game.root().ui.stage, path)) return 1;
    }
  return 0;
}
