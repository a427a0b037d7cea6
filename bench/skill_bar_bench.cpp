// The skill bar's cost. BM_CoolingLabels: one frame of the battle's logic with all eleven skills
// owned and cooling, so every label writes its time left as it changes; range(0) 0 has the
// eleven unowned instead (their "???" written once), so the two medians' difference is what the
// cooling labels cost. BM_SkillsRunning: one frame, logic and software drawing at 640 x 960, with
// range(0) 7 the night parade of monsters, the auto tap and the four other timed skills running
// (fired again by the magic circle's road whenever they end, so they never stop); 1, 2 and 4 run
// the parade, the auto tap or the four others alone, 0 none, the battle screen's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/game_root.h"

namespace pikorin {
namespace {

constexpr int kSkills = 11;

// No party: the skills' work stands out.
struct SkillBattle {
  SkillBattle(bool drawn, bool owned)
      : game({.language = "ja-JP", .renderer = drawn, .prepare = [owned](LocalSave& save) {
                for (int id = 1; id <= kSkills; ++id) save.saveLocal("wazaLv" + std::to_string(id), owned ? 1 : 0);
                save.saveLocal("friendLv1", 0);
              }}),
        root(game.root),
        drawn(drawn) {
    for (int i = 0; i < 50; ++i) frame();
  }

  void frame() {
    game.frame();
    if (drawn) game.draw();
  }

  bench::LaterRunGame game;
  std::unique_ptr<GameRoot>& root;
  const bool drawn;
};

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

template <class Step>
void measure(benchmark::State& state, Step step) {
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    us.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = median(us);
  std::sort(us.begin(), us.end());
  state.counters["p99_us"] = us[static_cast<std::size_t>(0.99 * static_cast<double>(us.size() - 1))];
}

void BM_CoolingLabels(benchmark::State& state) {
  const bool cooling = state.range(0) != 0;
  SkillBattle game(false, cooling);
  Battle& battle = game.root->battle;
  // Cooldowns of an hour and more: the labels count down for the whole run.
  for (int id = 1; id <= kSkills; ++id) battle.saveWazaTime(id, 3'600'000);
  measure(state, [&] { game.frame(); });
}
BENCHMARK(BM_CoolingLabels)->ArgName("cooling")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_SkillsRunning(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SkillBattle game(true, true);
  Battle& battle = game.root->battle;
  battle._enemyHP = battle._enemyHpMax = 1e300;  // nothing dies: the effects stay on one enemy
  long frame = 0;
  constexpr long kParade = 750;    // 12.5 s: the sixteenth monster leaves the screen
  constexpr long kTimed = 1200;    // 20 s
  const int which = static_cast<int>(state.range(0));
  measure(state, [&] {
    if (frame % kParade == 0 && (which & 1)) battle.startWaza(11, nullptr, true);
    if (frame % kTimed == 0 && (which & 2)) battle.startWaza(3, nullptr, true);
    if (frame % kTimed == 0 && (which & 4))
      for (int artFrame = 4; artFrame <= 7; ++artFrame) battle.startWaza(artFrame, nullptr, true);
    game.frame();
    ++frame;
  });
  state.counters["live_tweens"] = static_cast<double>(game.root->tweens.liveCount());
  const RenderStats& drawn = game.game.renderer->stats();
  state.counters["caches_per_frame"] = static_cast<double>(drawn.cachesRendered) / static_cast<double>(drawn.frames);
}
BENCHMARK(BM_SkillsRunning)->ArgName("running")->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace pikorin
