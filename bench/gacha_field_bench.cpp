// The gacha characters' cost in a running battle: the party's damage per second that every coin
// change rewrites (now with the nine characters' share), and a frame of the field with all 33
// friends and the nine characters flying their passes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"

namespace pikorin {
namespace {

// A later run of a player with every friend at level 1000, evolution level 150 and copies of
// all nine characters, each at another look.
struct FullField {
  bench::TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;

  FullField() {
    start();
    root->frame();
    for (int id = 1; id <= 33; ++id) root->save.saveLocal("friendLv" + std::to_string(id), 1000);
    root->save.saveLocal("evoLv", 150);
    const int copies[] = {1, 5, 15, 35, 77, 6, 16, 40, 80};
    for (std::size_t i = 0; i < root->economy._rareAllArray.size(); ++i)
      root->save.saveLocal(root->economy._rareAllArray[i]->key, copies[i]);
    root->save.flushLocal();
    start();
    for (int frame = 0; frame < 60; ++frame) step();
  }
  void start() {
    root.reset();
    root = std::make_unique<GameRoot>(
        RootServices{clock, random, Settings{}, dir.path, "en-US", nullptr, desktopDeviceServices()});
  }
  void step() {
    clock.advance(1000.0 / 60);
    root->frame();
    root->battle._enemyHP = root->battle._enemyHpMax = 1e300;  // the same enemy all along
  }
};

void BM_TotalFriendPowWithTheNineCharacters(benchmark::State& state) {
  FullField game;
  for (auto _ : state) benchmark::DoNotOptimize(game.root->battle.getTotalFriendPow());
}
BENCHMARK(BM_TotalFriendPowWithTheNineCharacters)->Unit(benchmark::kNanosecond);

void BM_FieldFrameWithThePartyAndTheNineCharacters(benchmark::State& state) {
  FullField game;
  for (auto _ : state) game.step();
}
BENCHMARK(BM_FieldFrameWithThePartyAndTheNineCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pikorin
