// One frame of the battle's logic late in a long game (the screen is not drawn): stage 5,000, all 33 friends
// at level 1,000 and hitting, a tap on the enemy every frame, and the party's damage numbers
// floating. Reports the median frame (manual time is each frame's), the slow tail, and how much
// the heap grew over a 10,000-frame run once the battle is warm.
// range(0): 1 rasterises each damage number as the game does (the renderer's capture), 0 only
// lays it out (a root with no renderer).
// range(1): 1 has every music track made before the run. A track is synthesised the first time
// it plays and kept for the run (2 to 4.5 MB, 40 to 85 ms each); with them ready, what the heap
// does is the battle's own.
// range(2): 1 keeps the whole coin pool in the air: a new coin every frame takes over the oldest.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/game_root.h"
#include "core/ui/display/bitmap.h"
#include "core/sound/music_recipes.h"

namespace pikorin {
namespace {

using bench::heapInUse;

constexpr int kMeasuredFrames = 10'000;
constexpr int kWarmUpFrames = 600;  // ten seconds: the party's cycles and the text pool settle
constexpr int kHeapSampleEvery = 100;
constexpr Point kEnemy{320, 480};

// The game as a headless run builds it; with a renderer when damage numbers are rasterised. The
// player's progress goes on top of the first run's values.
struct LateBattle {
  LateBattle(bool rasterise, bool musicReady)
      : game({.language = "ja-JP", .renderer = rasterise, .prepare = [](LocalSave& save) {
                save.saveLocal("stageNo", 5000);
                for (int k = 1; k <= 33; ++k) save.saveLocal("friendLv" + std::to_string(k), 1000);
              }}),
        root(game.root) {
    if (musicReady)
      for (const std::string& track : musicNames()) root->sound._sounds.get(track);
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }

  // One frame with a tap on the enemy: pressed and released, as the window hands them over.
  void frame(bool coinEveryFrame = false) {
    if (coinEveryFrame) root->battle.addCoinMc(0, root->save.loadLocal("coin").toNumber());
    root->ui.stage->queuePointer(PointerEventType::Press, kEnemy);
    root->ui.stage->queuePointer(PointerEventType::Release, kEnemy);
    game.frame();
  }

  int coinsFlying() const {
    int n = 0;
    for (const auto& coin : root->battle._coinArray) n += coin->parent() != nullptr;
    return n;
  }

  // The floating numbers on screen now: taps' and party hits' alike.
  int damageTextsAlive() const {
    int n = 0;
    const Container& top = *root->ui.rootMc;
    for (int i = 0; i < top.numChildren(); ++i) n += as<Bitmap>(top.getChildAt(i)) != nullptr;
    return n;
  }

  bench::LaterRunGame game;
  std::unique_ptr<GameRoot>& root;
};

double percentile(std::vector<double> v, double p) {
  const auto at = v.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

double mean(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to) {
  return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
}

void BM_BattleFrameLate(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  LateBattle game(state.range(0) != 0, state.range(1) != 0);
  std::vector<double> frameUs, heap;
  frameUs.reserve(kMeasuredFrames);
  heap.reserve(kMeasuredFrames / kHeapSampleEvery);
  const int stageBefore = game.root->battle._stageNo;
  const bool coins = state.range(2) != 0;
  double textsSum = 0, coinsSum = 0;
  int textsMin = 1 << 30, textsMax = 0;

  const double heapBefore = heapInUse();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.frame(coins);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frameUs.push_back(took.count() * 1e6);
    const int texts = game.damageTextsAlive();
    textsSum += texts;
    textsMin = std::min(textsMin, texts);
    textsMax = std::max(textsMax, texts);
    coinsSum += game.coinsFlying();
    if (frameUs.size() % kHeapSampleEvery == 0) heap.push_back(heapInUse());
  }
  const double heapAfter = heapInUse();

  state.counters["median_us"] = percentile(frameUs, 0.5);
  state.counters["p90_us"] = percentile(frameUs, 0.9);
  state.counters["p99_us"] = percentile(frameUs, 0.99);
  state.counters["max_us"] = *std::max_element(frameUs.begin(), frameUs.end());
  state.counters["frames_over_1ms"] = static_cast<double>(std::count_if(frameUs.begin(), frameUs.end(), [](double us) { return us > 1000; }));
  state.counters["heap_before_bytes"] = heapBefore;
  // End against start moves with the damage numbers alive at either end (each holds its pixels);
  // the halves' means show a trend, the range how far the heap swings.
  state.counters["heap_growth_bytes"] = heapAfter - heapBefore;
  const auto half = heap.begin() + static_cast<std::ptrdiff_t>(heap.size() / 2);
  state.counters["heap_drift_bytes"] = mean(half, heap.end()) - mean(heap.begin(), half);
  const auto [low, high] = std::minmax_element(heap.begin(), heap.end());
  state.counters["heap_range_bytes"] = *high - *low;
  state.counters["texts_alive_mean"] = textsSum / static_cast<double>(frameUs.size());
  state.counters["texts_alive_min"] = textsMin;
  state.counters["texts_alive_max"] = textsMax;
  state.counters["coins_flying_mean"] = coinsSum / static_cast<double>(frameUs.size());
  state.counters["party_texts_kept"] = static_cast<double>(game.root->battle._disposeTxts.size());
  state.counters["live_tweens"] = static_cast<double>(game.root->tweens.liveCount());
  state.counters["stages_cleared"] = game.root->battle._stageNo - stageBefore;
}
BENCHMARK(BM_BattleFrameLate)
    ->ArgNames({"rasterise", "music_ready", "coins"})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames);

}  // namespace
}  // namespace pikorin
