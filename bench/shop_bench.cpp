// The open shop on a coin change: the coins move, and all 16 rows are rebuilt (texts set and
// measured in the game font, buttons placed). Target: median under 2 ms.
//
// Run on one core: taskset -c 2 build/bench/shop_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"

namespace pikorin {
namespace {

void BM_ShopRefreshOnACoinChange(benchmark::State& state) {
  ManualClock clock{1'700'000'000'000.0};
  SeededRandom random{7};
  const auto font = installGameFont();
  GameRoot root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {}, {}});
  root.frame();
  root.economy.showShop();
  for (auto _ : state) root.battle.saveCoin(1);
}
BENCHMARK(BM_ShopRefreshOnACoinChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
