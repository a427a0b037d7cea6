// Frames of the battle with the angel over it, updated and drawn by the software renderer at
// 640 x 960 (headless): BM_AngelFrame has the angel flying, a buff's countdown label and ten coins
// always in flight; BM_CountDownLabel draws only 50 countdown labels, in blocks of frames with
// and without them, and reports what one label adds to a frame, its update and its drawing (they
// are typeset again only when their seconds change).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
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

using bench::TempFolder;

constexpr double kFrameMs = 1000.0 / 60;

// A later run of the game with its renderer, at stage 25 in Japanese.
struct DrawnBattle {
  DrawnBattle() : font(installGameFont()), screen(Toolkit::W, Toolkit::H, true), renderer(screen, font) {
    {
      GameRoot first(services());
      first.frame();
      first.save.saveLocal("stageNo", 25);
      first.save.saveLocal("friendLv1", 5);
      first.leave();
    }
    root = std::make_unique<GameRoot>(services());
    for (int i = 0; i < 30; ++i) frame();
  }
  RootServices services() {
    return {clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {},
            [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
              renderer.capture(source, into, ox, oy);
            }};
  }
  // One frame, updated and drawn; gives its microseconds.
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    clock.advance(kFrameMs);
    root->frame();
    drawFrame(screen, renderer, *root->ui.stage);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  int coinsFlying() const {
    int n = 0;
    for (const auto& coin : root->battle._coinArray) n += coin->parent() != nullptr;
    return n;
  }
  void addCountDown(double x, double y) {
    root->battle.angel().setCountDown("DMG2倍！", 1000, clock.sinceStartMs(), x, y);
  }

  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  SceneRenderer renderer;
  TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;
};

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_AngelFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DrawnBattle game;
  // The first visit comes 30 s in; frames of a whole second get there quickly.
  while (!game.root->battle.angel()._takaraMc->visible) {
    game.clock.advance(1000);
    game.root->frame();
  }
  game.addCountDown(0, 80);
  std::vector<double> frameUs;
  for (auto _ : state) {
    if (game.coinsFlying() == 0) game.root->battle.angel().spreadCoin(0, 0, 100, 10);
    const double us = game.frame();
    state.SetIterationTime(us / 1e6);
    frameUs.push_back(us);
  }
  state.counters["median_us"] = median(frameUs);
  std::sort(frameUs.begin(), frameUs.end());
  state.counters["p90_us"] = frameUs[frameUs.size() * 9 / 10];
  state.counters["max_us"] = frameUs.back();
  state.counters["angel_still_flying"] = game.root->battle.angel()._takaraMc->visible;
}
// 8 s of the 10 s flight.
BENCHMARK(BM_AngelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(480);

void BM_CountDownLabel(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  constexpr int kLabels = 50;
  constexpr int kBlock = 60;   // frames of one block, with labels or without
  constexpr int kSettle = 2;   // the first frames of a block lay the new labels out
  DrawnBattle game;
  Toolkit& ui = game.root->ui;
  // Only the labels are drawn, so that the rest of the picture's cost does not bury theirs.
  for (const auto& c : ui.rootMc->children()) c->visible = c == game.root->battle._p;
  for (const auto& c : game.root->battle._p->children()) c->visible = false;
  // Blocks of frames without and with the labels, in turn, so that the battle's own swings over
  // the run fall on both sides alike.
  std::vector<double> with, without;
  std::vector<DisplayPtr> labels;
  int frame = 0;
  for (auto _ : state) {
    const bool labelled = (frame / kBlock) % 2 == 1;
    const int inBlock = frame % kBlock;
    if (inBlock == 0 && labelled) {
      const auto before = game.root->battle._p->numChildren();
      for (int i = 0; i < kLabels; ++i) game.addCountDown(-250 + 100 * (i % 6), -300 + 20 * (i / 6));
      for (auto i = before; i < game.root->battle._p->numChildren(); ++i)
        labels.push_back(game.root->battle._p->getChildAt(i));
    } else if (inBlock == 0) {
      for (const auto& l : labels) {
        ui.RT(l);
        ui.RM(l);
      }
      labels.clear();
    }
    const double us = game.frame();
    state.SetIterationTime(us / 1e6);
    if (inBlock >= kSettle) (labelled ? with : without).push_back(us);
    ++frame;
  }
  state.counters["median_with_50_us"] = median(with);
  state.counters["median_without_us"] = median(without);
  state.counters["per_label_us"] = (median(with) - median(without)) / kLabels;
}
BENCHMARK(BM_CountDownLabel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace pikorin
