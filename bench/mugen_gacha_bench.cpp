// The unlimited draw's cost: a character run of 10^6 draws and a run on the largest 32-bit
// balance, each counted and stored through the game as the OK of the confirmation and the end
// of the animation do it; and the memory a run takes at its peak for 10^3 and for 10^9 draws,
// which must be the same (a run keeps one counter per prize row, whatever its length).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/bench_support.h"
#include "core/game_root.h"
#include "platform/desktop_device.h"
#include "economy/mugen_gacha_rules.h"

namespace {

// Every allocation of the program, counted so a run's peak can be read.
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};

void noteAllocation(std::size_t n) {
  const std::size_t now = liveBytes += n;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

// The counting pair hands out and takes back malloc blocks with a size header in front.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  void* p = std::malloc(n + sizeof(std::max_align_t));
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  noteAllocation(n);
  return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - sizeof(std::max_align_t);
  liveBytes -= *reinterpret_cast<std::size_t*>(base);
  std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace pikorin {
namespace {

// A game with the balance given and a weapon panel open for the run to come back to. Its store
// stays in memory: the one flush at the end of a run is a disk commit whatever the run's length,
// and on this shared machine its wait would drown what the run itself costs.
struct MugenGame {
  explicit MugenGame(double gems)
      : root(std::make_unique<GameRoot>(RootServices{clock, random, Settings{}, "", "en-US", nullptr,
                                                     desktopDeviceServices()})) {
    root->frame();
    root->save.saveLocal("gem", gems);
    root->economy.showWeponGacha(true);
  }
  void run(bool isWepon, std::int64_t gems) {
    const std::int64_t n = rules::mugenDraws(gems);
    const rules::MugenCounts counts =
        rules::drawMugen(isWepon ? rules::mugenWeaponKind() : rules::mugenCharaKind(), isWepon, n, random);
    root->economy.startMugenGacha(root->economy.weponGacha, isWepon, counts, gems);
  }
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;
};

void BM_MugenCharaRunOfAMillionDraws(benchmark::State& state) {
  const std::int64_t gems = 830'000;  // 10^6 draws
  MugenGame game(1e12);
  for (auto _ : state) game.run(false, gems);
  state.counters["draws"] = static_cast<double>(rules::mugenDraws(gems));
}
BENCHMARK(BM_MugenCharaRunOfAMillionDraws)->Unit(benchmark::kMillisecond);

void BM_MugenRunOnTheLargestBalance(benchmark::State& state) {
  const bool isWepon = state.range(0) == 1;
  const std::int64_t gems = 2'147'483'647;
  for (auto _ : state) {
    state.PauseTiming();
    MugenGame game(static_cast<double>(gems));
    state.ResumeTiming();
    game.run(isWepon, gems);
  }
  state.SetLabel(isWepon ? "weapon" : "character");
}
BENCHMARK(BM_MugenRunOnTheLargestBalance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak of the memory a whole run (counts, store writes, cards, bonus) holds above what the
// game held before it.
void BM_MugenRunPeakMemory(benchmark::State& state) {
  const std::int64_t gems = state.range(0);
  double peakAbove = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MugenGame game(1e12);
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    state.ResumeTiming();
    game.run(false, gems);
    peakAbove = static_cast<double>(peakBytes.load() - before);
  }
  state.counters["draws"] = static_cast<double>(rules::mugenDraws(gems));
  state.counters["peak_bytes"] = peakAbove;
}
// 830 gems buy 10^3 draws, 830,000,000 buy 10^9.
BENCHMARK(BM_MugenRunPeakMemory)->Arg(830)->Arg(830'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pikorin
