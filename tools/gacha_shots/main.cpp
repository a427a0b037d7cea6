// Pictures of the character draw in both languages, from a real game on a temporary folder with
// some characters owned: gacha_shots [--out DIR] writes chara_panel, evolution_detail,
// draw_animation, result_six and result_twelve _{ja,en}.png.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_root.h"
#include "core/ui/scroll_list.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

// One game on its own folder, offline, with gems, tickets and a few characters drawn before.
class Game {
 public:
  Game(const char* language, SceneRenderer& renderer) : language_(language), renderer_(renderer) {
    char pattern[] = "/tmp/gacha_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : std::vector<std::pair<std::string, Value>>{{"gem", 30},
                                                                              {"item_puchiGacya", 3},
                                                                              {"item_freeGacya", 1},
                                                                              {"item_giko_tensi", 6},
                                                                              {"item_taboeru", 4},
                                                                              {"item_gikoeru", 1},
                                                                              {"item_bekko_tank", 16},
                                                                              {"isHideContinue", true}})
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
    if (!obj) return;
    const Point p = obj->localToGlobal({0, 0});
    root_->ui.stage->pointerDown(p);
    root_->ui.stage->pointerUp(p);
    run(0.3);
  }
  // The shop tab, then its first gacha row's character draw.
  void openPanel() {
    tap(root_->battle._tab->getChildByName("BtnShop"));
    run(0.5);
    for (const auto& c : root_->ui.rootMc->children())
      if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
        for (const auto& r : list->children())
          if (auto clip = std::dynamic_pointer_cast<Clip>(r); clip && list->itemOf(*clip) && list->itemOf(*clip)->i == 0) {
            tap(clip->getChildByName("Btn1"));
            run(0.3);
            return;
          }
  }
  DisplayPtr panelPart(const char* name) {
    auto body = root_->economy.charaGacha->child<Clip>("Body");
    return body->getChildByName(name);
  }
  // A paid draw from the panel's button, confirmed.
  void draw(const char* button) {
    tap(panelPart(button));
    root_->ui.dialogs.keyDown(Key::Enter);
    run(0.3);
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
  SceneRenderer& renderer_;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  SeededRandom random_{11};
  std::unique_ptr<GameRoot> root_;
};

struct Shot {
  const char* name;
  std::function<void(Game&)> play;
};

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  std::filesystem::create_directories(*out);
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  SceneRenderer renderer(screen.renderer(), font);
  const Shot shots[] = {
      {"chara_panel", [](Game& g) { g.openPanel(); }},
      {"evolution_detail",
       [](Game& g) {
         g.openPanel();
         g.tap(g.panelPart("BtnShinka"));
         g.run(0.3);
       }},
      {"draw_animation",
       [](Game& g) {
         g.openPanel();
         g.draw("BtnOK");
         g.run(2.6);
       }},
      {"result_six",
       [](Game& g) {
         g.openPanel();
         g.draw("BtnOK");
         g.run(11.6);
       }},
      {"result_twelve",
       [](Game& g) {
         g.openPanel();
         g.draw("Btn12");
         g.run(18.2);
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"}) {
      Game game(language, renderer);
      shot.play(game);
      const std::string path = *out + "/" + shot.name + "_" + (game.root()._isEnglish ? "en" : "ja") + ".png";
      if (!tools::writePicture(screen, renderer, *game.root().ui.stage, path)) return 1;
    }
  return 0;
}
