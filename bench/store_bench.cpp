// The save store's disk work at the size of a well-played save: 2,000 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/save_store.h"

namespace {

using pikorin::SaveStore;
using pikorin::Value;

constexpr int kKeys = 2000;

// Mostly counters and levels, some texts and times, a few lists and records, like the game's save.
Value valueFor(int i, int generation) {
  // The index alone picks the kind, so a key keeps its kind through every generation, and each
  // kind carries the generation, so a new one changes the value. Keys 0 to 1999 give 20 lists, 20
  // records, 200 texts and 1,760 numbers: 200 is a list, 201 a record, 202 a text.
  if (i % 100 == 0) return Value::list({generation, "entry", i});
  if (i % 100 == 1) return Value::record({{"stage", generation}, {"date", "3/9 (Wed) 12:00"}});
  if (i % 10 == 2) return "text-" + std::to_string(i) + "-" + std::to_string(generation);
  return i * 1000.5 + generation;
}

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pikorin-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path is taken from pattern only
    // after it succeeds.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~BenchDir() { std::filesystem::remove_all(path_); }
  std::string file() const { return path_ + "/air.zorvant.pikorin.db"; }

 private:
  std::string path_;
};

struct FilledStore {
  // Members are destroyed in reverse order: the store goes first, while its clock and directory
  // still exist.
  BenchDir dir;
  pikorin::ManualClock clock;
  std::unique_ptr<SaveStore> store;
  FilledStore() : store(std::make_unique<SaveStore>(dir.file(), clock)) {
    for (int i = 0; i < kKeys; ++i) store->save("key" + std::to_string(i), valueFor(i, 0));
    std::string error;
    if (!store->flush(error)) std::abort();
  }
};

void flushAfterChanging(benchmark::State& state, int changedPerFlush) {
  FilledStore filled;
  std::string error;
  int generation = 1;
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The step of 7 shares no factor with 2,000, so 2,000 steps touch each key once; next carries
    // over, so rounds of 10 take keys 0 to 63, then 70 to 133.
    for (int n = 0; n < changedPerFlush; ++n, next = (next + 7) % kKeys)
      filled.store->save("key" + std::to_string(next), valueFor(next, generation));
    ++generation;
    state.ResumeTiming();
    if (!filled.store->flush(error)) state.SkipWithError(error.c_str());
  }
}

void BM_FlushAfter10Of2000Changed(benchmark::State& state) { flushAfterChanging(state, 10); }
void BM_FlushAfterAll2000Changed(benchmark::State& state) { flushAfterChanging(state, kKeys); }

void BM_OpenAndLoad2000Keys(benchmark::State& state) {
  FilledStore filled;
  // The filling store is destroyed before the timed opens begin; each round's time also includes
  // destroying its own store.
  filled.store.reset();
  for (auto _ : state) {
    SaveStore store(filled.dir.file(), filled.clock);
    if (store.size() != kKeys) state.SkipWithError("store not loaded");
    benchmark::DoNotOptimize(store);
  }
}

BENCHMARK(BM_FlushAfter10Of2000Changed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FlushAfterAll2000Changed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenAndLoad2000Keys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
