// Tween engine speed: one step of many running tweens, the step in which they all end, adding
// tweens through the root's front end, and memory while tweens come and go.
//
// Run on one core: taskset -c 9 build-rel/bench/tween_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/game_root.h"
#include "platform/desktop_device.h"
#include "core/random.h"
#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {
namespace {

std::vector<std::shared_ptr<Clip>> makeClips(int n) {
  std::vector<std::shared_ptr<Clip>> clips;
  clips.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) clips.push_back(std::make_shared<Clip>());
  return clips;
}

// The time of one iteration divided among the tweens: nanoseconds per tween.
benchmark::Counter perTween(std::int64_t n) {
  return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0) clips each moving x and y over a long time: the cost of one engine step.
void BM_StepTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenEngine engine;
  const auto clips = makeClips(n);
  for (const auto& c : clips) engine.add(c, {{"x", 300}, {"y", 500}, {"time", 1e9}});
  for (auto _ : state) engine.advance(1.0 / 60);
  state.counters["s_per_tween"] = perTween(n);
}
BENCHMARK(BM_StepTweens)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The step in which range(0) tweens of two properties all end (their end calls if they have them,
// the unlinking and the freeing of their slots included); only that step is timed.
void stepInWhichAllEnd(benchmark::State& state, bool withEndCalls) {
  const int n = static_cast<int>(state.range(0));
  TweenEngine engine;
  const auto clips = makeClips(n);
  long ended = 0;
  for (auto _ : state) {
    for (const auto& c : clips) {
      if (withEndCalls)
        engine.add(c, {{"x", 300}, {"y", 500}, {"time", 0.05}, {"onComplete", [&ended] { ++ended; }}});
      else
        engine.add(c, {{"x", 300}, {"y", 500}, {"time", 0.05}});
    }
    engine.advance(0.03);
    const auto start = std::chrono::steady_clock::now();
    engine.advance(0.03);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const long expected = withEndCalls ? n * static_cast<long>(state.iterations()) : 0;
  if (engine.liveCount() != 0 || ended != expected) state.SkipWithError("tweens did not end");
  state.counters["s_per_tween"] = perTween(n);
}
void BM_StepInWhichAllEnd(benchmark::State& state) { stepInWhichAllEnd(state, true); }
BENCHMARK(BM_StepInWhichAllEnd)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The same for tweens without end calls, which end without any call machinery.
void BM_StepInWhichAllEndWithoutCalls(benchmark::State& state) { stepInWhichAllEnd(state, false); }
BENCHMARK(BM_StepInWhichAllEndWithoutCalls)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 10,000 tweens added through T() with a four-key options record (two properties, a duration and
// an easing), as the game's screens do; the records are made before the timing starts. Also the
// heap the engine holds per live tween.
void BM_AddThroughFrontEnd(benchmark::State& state) {
  constexpr int kCount = 10000;
  ManualClock clock;
  SeededRandom random(1);
  GameRoot root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices()});
  const auto clips = makeClips(kCount);
  double heapPerTween = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TweenOptions> records;
    records.reserve(kCount);
    for (int i = 0; i < kCount; ++i) records.push_back({{"x", 300}, {"y", i}, {"t", 0.4}, {"tr", "easeOutBack"}});
    const std::size_t heapBefore = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int i = 0; i < kCount; ++i) root.ui.T(clips[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(i)]);
    state.PauseTiming();
    // The first round starts from an empty pool, so it shows what the engine holds per tween.
    if (heapPerTween == 0) heapPerTween = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / kCount;
    for (const auto& c : clips) root.ui.RT(c);
    root.tweens.advance(0);  // frees the slots for the next round
    state.ResumeTiming();
  }
  state.counters["s_per_tween"] = perTween(kCount);
  state.counters["heap_bytes_per_live_tween"] = heapPerTween;
}
BENCHMARK(BM_AddThroughFrontEnd)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 short tweens added each frame and finishing a few frames later, for 10,000 frames: the
// pool's slots and the heap stay flat once the churn is steady.
void BM_ChurnThousandTweensPerFrame(benchmark::State& state) {
  for (auto _ : state) {
    TweenEngine engine;
    // Three groups of clips take turns, so each tween ends before its clip gets the next one.
    const auto clips = makeClips(3000);
    double finished = 0;
    int turn = 0;
    const auto frame = [&] {
      for (int i = 0; i < 1000; ++i)
        engine.add(clips[static_cast<std::size_t>(turn * 1000 + i)], {{"alpha", 0.5}, {"time", 0.02}, {"onComplete", [&finished] { ++finished; }}});
      turn = (turn + 1) % 3;
      engine.advance(1.0 / 60);
    };
    for (int i = 0; i < 100; ++i) frame();  // warm up to the steady state
    const std::size_t slotsBefore = engine.slotCount();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) frame();
    const std::size_t heapAfter = mallinfo2().uordblks;
    state.counters["slots_before"] = static_cast<double>(slotsBefore);
    state.counters["slots_after"] = static_cast<double>(engine.slotCount());
    state.counters["heap_growth_bytes"] = static_cast<double>(heapAfter) - static_cast<double>(heapBefore);
    state.counters["finished"] = finished;
  }
}
BENCHMARK(BM_ChurnThousandTweensPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pikorin
