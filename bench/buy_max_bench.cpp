// The Me list's level-max on the tap power with coins for a million levels: the purchase the
// player makes with one press, including the row and counter refresh at its end.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace pikorin {
namespace {

void BM_BuyMaxMillionTapLevels(benchmark::State& state) {
  bench::LaterRunGame game;
  GameRoot& root = *game.root;
  SkillRecord& tapRow = root.battle._meDataArray[0];
  for (auto _ : state) {
    state.PauseTiming();
    root.save.saveLocal("tapLv", 1);
    root.save.saveLocal("coin", 1e20);  // more than a million levels cost (about 6.7e18)
    state.ResumeTiming();
    tapRow.onBtnMAX(nullptr);
  }
  state.counters["levels_bought"] = root.save.loadNumLocal("tapLv") - 1;
}
BENCHMARK(BM_BuyMaxMillionTapLevels)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pikorin
