// Tween engine speed: one step of many running tweens, and memory while tweens come and go.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {
namespace {

// 10,000 clips each moving x and y over a long time: the cost of one engine step.
void BM_StepTenThousandTweens(benchmark::State& state) {
  TweenEngine engine;
  std::vector<std::shared_ptr<Clip>> clips;
  for (int i = 0; i < 10000; ++i) {
    clips.push_back(std::make_shared<Clip>());
    engine.add(clips.back(), {{"x", 300}, {"y", 500}, {"time", 1e9}});
  }
  for (auto _ : state) engine.advance(1.0 / 60);
  state.counters["property_updates"] = benchmark::Counter(20000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StepTenThousandTweens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 short tweens added each frame and finishing a few frames later, for 10,000 frames: the
// pool's slots and the heap stay flat once the churn is steady.
void BM_ChurnThousandTweensPerFrame(benchmark::State& state) {
  for (auto _ : state) {
    TweenEngine engine;
    // Three groups of clips take turns, so each tween ends before its clip gets the next one.
    std::vector<std::shared_ptr<Clip>> clips;
    for (int i = 0; i < 3000; ++i) clips.push_back(std::make_shared<Clip>());
    double finished = 0;
    int turn = 0;
    const auto frame = [&] {
      for (int i = 0; i < 1000; ++i)
        engine.add(clips[turn * 1000 + i], {{"alpha", 0.5}, {"time", 0.02}, {"onComplete", [&finished] { ++finished; }}});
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
