// Text alone on the software screen: the 60 changing counters and 20 text-art characters of
// render_bench over one plain background, so the frame is almost only text. Each case is drawn
// twice: with the glyphs blended into the screen's pixels (as the game draws), and copied glyph
// by glyph by the renderer (as it draws off screen and in a window). BM_SetCounters is the
// counters' layout alone.
//
// Run on one core: taskset -c 2 build/bench/text_draw_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/text_scene_parts.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"
#include "core/ui/toolkit.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

struct TextScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::vector<std::shared_ptr<TextField>> counters;
  std::vector<std::shared_ptr<TextField>> arts;

  TextScene() {
    auto back = std::make_shared<Shape>();
    back->beginFill(0xFFF6E8);
    back->drawRect(0, 0, 640, 960);
    stage->addChild(back);
    for (int i = 0; i < 60; ++i) {
      auto t = std::make_shared<TextField>();
      t->setDefaultStyle({i % 3 ? 18.0 : 24.0, i % 7 ? 0x222222u : 0xFFFFFFu, i % 4 == 0});
      t->setAutoSize(AutoSize::Left);
      t->x = (i % 6) * 105;
      t->y = 20 + (i / 6) * 90;
      stage->addChild(t);
      counters.push_back(t);
    }
    arts = bench::addArtFigures(*stage);
  }

  // Numbers of 1 to 12 digits, every fifth in a markup colour; the art gains or loses a blank.
  void change(long frame, bool art) {
    for (std::size_t i = 0; i < counters.size(); ++i) counters[i]->setHtmlText(bench::changingNumber(frame, i));
    if (art)
      for (auto& a : arts) a->setText(a->text() + (frame % 2 ? "" : " "));
  }
};

// range(0): 1 blends into the screen's pixels, 0 copies through the renderer; range(1): 1 also
// changes the art.
void BM_TextFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer = state.range(0) ? SceneRenderer(screen, font) : SceneRenderer(screen.renderer(), font);
  TextScene scene;
  long n = 0;
  scene.change(n, true);
  drawFrame(screen, renderer, *scene.stage);
  for (auto _ : state) {
    scene.change(++n, state.range(1) != 0);
    drawFrame(screen, renderer, *scene.stage);
    screen.present();
  }
}
BENCHMARK(BM_TextFrame)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"blended", "art"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The 60 counters' new texts set, laid out and measured by the game font, nothing drawn: what
// changing them costs before the renderer sees them.
void BM_SetCounters(benchmark::State& state) {
  auto font = installGameFont();
  TextScene scene;
  long n = 0;
  for (auto _ : state) scene.change(++n, false);
}
BENCHMARK(BM_SetCounters)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
