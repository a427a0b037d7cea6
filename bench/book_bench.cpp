// The collection book's speed on a later start of the game (Japanese, half the first page owned):
// - an arrow press, which draws the page shown and starts the slide (the page drawing is most of
//   it: six cards with their art fitted, the texts and the knob);
// - one frame in the middle of a page's slide, the game's logic and the drawing of the whole
//   screen with the software renderer (headless).
//
// Run on one core: taskset -c 2 build/bench/book_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/bench_support.h"
#include "characters/zukan_data.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct OpenBook {
  OpenBook() : font(installGameFont()), screen(Toolkit::W, Toolkit::H, true), renderer(screen, font) {
    GameRoot& root = *game.root;
    const CharaList& first = *ZukanData::zukanMaster[0]->a;
    for (int i = 0; i < 3; ++i) root.save.saveLocal("chara" + std::to_string(first[i]->frame), 1);
    press(root.battle._tab->getChildByName("BtnZukan"));
    run(1.2);
  }
  void press(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    game.root->ui.stage->pointerDown(p);
    game.root->ui.stage->pointerUp(p);
  }
  // One frame of the game, drawn.
  void frame() {
    game.clock.advance(kFrameMs);
    game.root->frame();
    drawFrame(screen, renderer, *game.root->ui.stage);
    screen.present();
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
  }
  DisplayPtr arrow() { return game.root->book.panel->getChildByName("BtnR"); }

  bench::LaterRunGame game{{.language = "ja-JP"}};
  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  SceneRenderer renderer;
};

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ArrowPressDrawsThePage(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OpenBook book;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    book.press(book.arrow());
    state.SetIterationTime(msSince(start) / 1000);
    book.run(0.6);  // the slide ends before the next press
  }
}
BENCHMARK(BM_ArrowPressDrawsThePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_DrawnFrameMidSlide(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OpenBook book;
  for (auto _ : state) {
    book.press(book.arrow());
    book.run(0.1);  // the slide out is under way
    const auto start = std::chrono::steady_clock::now();
    book.frame();
    state.SetIterationTime(msSince(start) / 1000);
    book.run(0.5);
  }
}
BENCHMARK(BM_DrawnFrameMidSlide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
