// A twelve-card character draw, stepped and drawn by the software renderer at 640 x 960
// (headless), every character owned once before so that every card is a copy with its coin
// burst and floating text. Each iteration is one whole draw, from the shrine to the result's OK.
// Manual time is the median of the frames at the busiest moment: just after the last card has
// grown (rays turning, 12 cards, its 45-coin burst and the cards' texts in the air); the counters
// give that median, the slowest frame of the whole draw and the median of the whole draw. The
// draw's music and sounds are made before, as after their first play.
// Run on one core: taskset -c 2 build/bench/gacha_draw_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "core/game_root.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

constexpr double kFrameMs = 1000.0 / 60;
// The last card starts at 16.8 s and has grown 0.6 s later; the result comes at 17.8 s.
constexpr double kBusiestFrom = 17.4, kBusiestTo = 17.8;
constexpr double kDrawLength = 18.2;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

struct DrawingGame {
  DrawingGame() : font(installGameFont()), screen(Toolkit::W, Toolkit::H, true), renderer(screen, font) {
    {
      GameRoot first(services());
      first.frame();
      for (const auto& o : first.economy._rareAllArray) first.save.saveLocal(o->key, 1);
      first.leave();
    }
    root = std::make_unique<GameRoot>(services());
    // Sounds are synthesised the first time they play; made here, the frames measure the draw.
    for (const char* sound : {"BGM_gacha", "SE_exp_tame", "SE_zinzya", "SE_syarara", "SE_heart", "SE_1up", "SE_bom_big",
                              "SE_cheer", "SE_gousei_start"})
      root->sound._sounds.get(sound);
    for (int f = 0; f < 30; ++f) step();
    root->ui.dialogs.keyDown(Key::Enter);  // anything a later start opens over the battle
    root->economy.showShop();
    root->economy.showGachaConforim();
    for (int f = 0; f < 30; ++f) step();
  }
  RootServices services() {
    return {clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {},
            [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
              renderer.capture(source, into, ox, oy);
            }};
  }
  void step() {
    clock.advance(kFrameMs);
    root->frame();
  }
  // One frame stepped and drawn; its milliseconds.
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    step();
    drawFrame(screen, renderer, *root->ui.stage);
    screen.present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void pressOk() {
    if (auto ok = root->ui.rootMc->getChildByName("GachaOK")) {
      const Point p = ok->localToGlobal({0, 0});
      root->ui.stage->pointerDown(p);
      root->ui.stage->pointerUp(p);
    }
    for (int f = 0; f < 20; ++f) step();
  }

  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  SceneRenderer renderer;
  bench::TempFolder dir;
  ManualClock clock;
  SeededRandom random{3};
  std::unique_ptr<GameRoot> root;
};

void BM_TwelveCardDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DrawingGame game;
  std::vector<double> busiest, whole;
  double worst = 0;
  for (auto _ : state) {
    std::vector<double> busiestNow;
    game.root->economy.onCharaGacha12({});
    for (double t = 0; t < kDrawLength; t += kFrameMs / 1000) {
      const double ms = game.frame();
      whole.push_back(ms);
      worst = std::max(worst, ms);
      if (t >= kBusiestFrom && t < kBusiestTo) busiestNow.push_back(ms);
    }
    state.SetIterationTime(median(busiestNow) / 1000);
    busiest.insert(busiest.end(), busiestNow.begin(), busiestNow.end());
    state.PauseTiming();
    game.pressOk();
    state.ResumeTiming();
  }
  state.counters["busiest_median_ms"] = median(busiest);
  state.counters["worst_frame_ms"] = worst;
  state.counters["whole_draw_median_ms"] = median(whole);
}
BENCHMARK(BM_TwelveCardDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace pikorin
