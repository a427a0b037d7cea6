// The friends list's level-max with coins for more than a million levels, as one press of the
// player runs it (the row, the coin lines and the power text refreshed at its end), and the
// party's damage per second that every coin change rewrites.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace pikorin {
namespace {

struct FriendsGame {
  bench::LaterRunGame game;
  GameRoot& root = *game.root;

  FriendsGame() {
    root.save.saveLocal("friendUIViewCount", 1);
    root.battle.showPartyPage();
  }
};

void BM_FriendMaxIntoTheLevelCap(benchmark::State& state) {
  FriendsGame game;
  FriendRecord& first = game.root.battle._friendDataArray[0];
  for (auto _ : state) {
    state.PauseTiming();
    game.root.save.saveLocal("friendLv1", 1);
    game.root.save.saveLocal("coin", 1e20);  // a million levels of friend 1 cost about 1.6e19
    state.ResumeTiming();
    first.onBtnMAX(first.m);
  }
  state.counters["levels_bought"] = game.root.save.loadNumLocal("friendLv1") - 1;
}
BENCHMARK(BM_FriendMaxIntoTheLevelCap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TotalFriendPowOfAFullEvolvedParty(benchmark::State& state) {
  FriendsGame game;
  for (int id = 1; id <= 33; ++id) game.root.save.saveLocal("friendLv" + std::to_string(id), 1000);
  game.root.save.saveLocal("evoLv", 150);
  game.root.battle.updateFriendData();
  for (auto _ : state) benchmark::DoNotOptimize(game.root.battle.getTotalFriendPow());
}
BENCHMARK(BM_TotalFriendPowOfAFullEvolvedParty)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pikorin
