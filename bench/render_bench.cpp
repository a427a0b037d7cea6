// Renderer speed with the software renderer at 640 x 960 (headless): one frame of a busy scene
// with nothing changed, the same with every text changed, and the start to the first frame.
//
// Run on one core: taskset -c 2 build-rel/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/text_scene_parts.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

struct BusyScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::vector<std::shared_ptr<TextField>> texts;
  std::vector<std::shared_ptr<TextField>> arts;
};

// 300 clips (rounded panels, some turned, some half transparent, some flashing), 60 text
// fields in both languages and 20 text-art characters.
BusyScene busyScene() {
  BusyScene s;
  auto back = std::make_shared<Shape>();
  back->beginFill(0xFFF6E8);
  back->drawRect(0, 0, 640, 960);
  s.stage->addChild(back);
  for (int i = 0; i < 300; ++i) {
    auto clip = std::make_shared<Clip>();
    auto panel = std::make_shared<Shape>();
    panel->beginFill(0x3060A0 + static_cast<std::uint32_t>(i * 2654435761u % 0x9F9F9F));
    panel->lineStyle(2, 0x203040);
    panel->drawRoundRect(0, 0, 48, 32, 8);
    clip->addChild(panel);
    clip->x = (i % 15) * 42;
    clip->y = (i / 15) * 46;
    if (i % 7 == 0) clip->rotation = 12;
    if (i % 5 == 0) clip->alpha = 0.7;
    if (i % 11 == 0) clip->brightness = 0.4;
    s.stage->addChild(clip);
  }
  for (int i = 0; i < 60; ++i) {
    auto t = std::make_shared<TextField>();
    t->setDefaultStyle({i % 3 ? 18.0 : 24.0, 0x222222, i % 4 == 0});
    t->setAutoSize(AutoSize::Left);
    t->setHtmlText(i % 2 ? "コイン <font color='#CC8800'>" + std::to_string(i * 1234) + "</font>"
                         : "Stage <font color='#E0407A'>" + std::to_string(i) + "</font>");
    t->x = (i % 6) * 105;
    t->y = 20 + (i / 6) * 90;
    s.stage->addChild(t);
    s.texts.push_back(t);
  }
  s.arts = bench::addArtFigures(*s.stage);
  return s;
}

struct Setup {
  Setup() : font(installGameFont()), screen(Toolkit::W, Toolkit::H, true), renderer(screen, font) {}
  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  SceneRenderer renderer;
  void frame(const Stage& stage) {
    drawFrame(screen, renderer, stage);
    screen.present();
  }
};

void BM_FrameNothingChanged(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Setup setup;
  BusyScene scene = busyScene();
  setup.frame(*scene.stage);
  for (auto _ : state) setup.frame(*scene.stage);
  state.counters["texts_rasterised"] = static_cast<double>(setup.renderer.stats().textsRasterised);
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One panel moved by a pixel and back: the whole picture drawn again with no text changed, the
// floor under the frames below.
void BM_FrameRedrawnNoTextChanged(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Setup setup;
  BusyScene scene = busyScene();
  setup.frame(*scene.stage);
  DisplayObject& panel = *scene.stage->getChildAt(1);
  long n = 0;
  for (auto _ : state) {
    panel.x += ++n % 2 ? 1 : -1;
    setup.frame(*scene.stage);
  }
}
BENCHMARK(BM_FrameRedrawnNoTextChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// range(0): 0 changes the 60 text fields, 1 also the 20 characters' art.
void BM_FrameEveryTextChanged(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Setup setup;
  BusyScene scene = busyScene();
  setup.frame(*scene.stage);
  long n = 0;
  for (auto _ : state) {
    ++n;
    for (std::size_t i = 0; i < scene.texts.size(); ++i) scene.texts[i]->setHtmlText(bench::changingNumber(n, i));
    if (state.range(0))
      for (auto& a : scene.arts) a->setText(a->text() + (n % 2 ? "" : " "));
    setup.frame(*scene.stage);
  }
  state.counters["partial_share"] = static_cast<double>(setup.renderer.stats().partialFrames) / static_cast<double>(n);
  state.counters["sprites_built"] = static_cast<double>(setup.renderer.stats().spritesBuilt);
}
BENCHMARK(BM_FrameEveryTextChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The set-up path of a headless start: the font and its measurer, the screen and the renderer,
// the root, then the first frame (which boots) drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (auto _ : state) {
    auto font = installGameFont();
    ManualClock clock;
    SeededRandom random(1);
    SdlScreen screen(Toolkit::W, Toolkit::H, true);
    SceneRenderer renderer(screen, font);
    GameRoot root({clock, random, Settings{}, "", "ja-JP", std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
                   [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                     renderer.capture(source, into, ox, oy);
                   }});
    root.frame();
    drawFrame(screen, renderer, *root.ui.stage);
    screen.present();
    benchmark::DoNotOptimize(root.frameCount);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
