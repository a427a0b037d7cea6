// One frame of the login draw's show, drawn by the software renderer at 640 x 960: three prize
// icons still flying into the machine while it bounces from the first arrival, over the battle
// screen and the tab bar. Each frame moves the icons and the machine's scale a little, so the
// whole picture is drawn again. Target: median under 6 ms.
//
// Run on one core: taskset -c 2 build/bench/login_draw_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

void BM_LoginDrawShowFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer(screen, font);
  ManualClock clock{1'700'000'000'000.0};
  ScriptedRandom random{{0.5}};
  GameRoot root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {}, {}});
  const auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      clock.advance(1000.0 / 60);
      root.frame();
    }
  };
  run(0.5);
  root.loginDraw.showLoginGacha();
  run(0.5);
  auto body = root.loginDraw.box()->child<Clip>("Body");
  const auto draw = body->getChildByName("Btn2");
  const Point p = draw->localToGlobal({0, 0});
  root.ui.stage->pointerDown(p);
  root.ui.stage->pointerUp(p);
  run(0.18 + 0.9);  // the button's delay, then the first icon has landed
  std::vector<DisplayPtr> moving;
  for (int k = 2; k <= 4; ++k) moving.push_back(body->getChildByName("Icon" + std::to_string(k)));
  auto machine = body->getChildByName("Gacha");
  long n = 0;
  for (auto _ : state) {
    const double step = ++n % 2 ? 1 : -1;
    for (const auto& icon : moving) icon->y += step;
    machine->scaleX = machine->scaleY = machine->scaleX + step * 0.01;
    drawFrame(screen, renderer, *root.ui.stage);
    screen.present();
  }
  state.counters["meshes_built"] = static_cast<double>(renderer.stats().meshesBuilt);
  state.counters["texts_rasterised"] = static_cast<double>(renderer.stats().textsRasterised);
}
BENCHMARK(BM_LoginDrawShowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
