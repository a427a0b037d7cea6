// Pictures of the skill bar and the skills at work, drawn headless by the game's renderer from a
// real game on a prepared save, in both languages: skill_shots [--out DIR] writes
// skills_bar_, skills_slash_, skills_strikes_, skills_monsters_ and skills_bird_ {ja,en}.png.
// The bar shows Super Slash ready, the auto tap running (its cover half off), Critical cooling
// and Speed UP unowned.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

class ShotGame {
 public:
  ShotGame(const std::string& language, const std::string& out) : language_(language), out_(out) {
    {
      GameRoot first(services());
      first.frame();
      for (auto [key, value] : {std::pair{"wazaLv1", 3}, {"wazaLv2", 1}, {"wazaLv3", 2}, {"wazaLv4", 0}, {"wazaLv7", 1},
                                {"wazaLv8", 1}, {"wazaLv9", 1}, {"wazaLv10", 1}, {"wazaLv11", 1}, {"tapLv", 12},
                                {"stageNo", 37}})
        first.save.saveLocal(key, value);
      for (int k = 1; k <= 6; ++k) first.save.saveLocal("friendLv" + std::to_string(k), 1);
      first.save.saveLocal("item_double_sword", true);
      first.leave();
    }
    root = std::make_unique<GameRoot>(services());
    run(1);
  }

  void run(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      clock.advance(1000.0 / 60);
      root->frame();
    }
  }
  bool shot(const std::string& name) {
    return tools::writePicture(screen, renderer, *root->ui.stage, out_ + "/skills_" + name + "_" + language_.substr(0, 2) + ".png");
  }

  std::unique_ptr<GameRoot> root;

 private:
  RootServices services() {
    return {clock,   random, Settings{}, dir.path, language_, nullptr, desktopDeviceServices(), {},
            [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
              renderer.capture(source, into, ox, oy);
            }};
  }

  std::string language_, out_;
  std::shared_ptr<TtfText> font = installGameFont();
  SdlScreen screen{Toolkit::W, Toolkit::H, true};
  SceneRenderer renderer{screen, font};
  bench::TempFolder dir;
  ManualClock clock;
  SeededRandom random{7};
};

bool shoot(const std::string& language, const std::string& out) {
  bool ok = true;
  {
    ShotGame g(language, out);
    Battle& b = g.root->battle;
    b.startWaza(4);  // Critical: its 20 s run out, it cools
    g.run(21);
    b.startWaza(3);  // the auto tap
    g.run(9);
    ok &= g.shot("bar");
    b.startWaza(2);
    g.run(0.55);
    ok &= g.shot("slash");
  }
  {
    ShotGame g(language, out);
    for (int frame : {8, 9, 10}) g.root->battle.startWaza(frame);
    g.run(1.0);
    ok &= g.shot("strikes");
  }
  {
    ShotGame g(language, out);
    g.root->battle.startWaza(11);
    g.run(3.3);
    ok &= g.shot("monsters");
  }
  {
    ShotGame g(language, out);
    g.root->battle.startWaza(12);
    g.run(0.78);
    ok &= g.shot("bird");
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool ok = true;
  for (const char* language : {"ja-JP", "en-US"}) ok &= shoot(language, *out);
  return ok ? 0 : 1;
}
