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
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

using bench::TempFolder;

constexpr double kFrameMs = 1000.0 / 60;
constexpr int kSkills = 11;

struct SkillBattle {
  SkillBattle(bool drawn, bool owned) : font(installGameFont()) {
    if (drawn) {
      screen.emplace(Toolkit::W, Toolkit::H, true);
      renderer.emplace(screen->renderer(), font);
    }
    {
      GameRoot first(services());
      first.frame();
      for (int id = 1; id <= kSkills; ++id) first.save.saveLocal("wazaLv" + std::to_string(id), owned ? 1 : 0);
      first.save.saveLocal("friendLv1", 0);  // no party: the skills' work stands out
      first.leave();
    }
    root = std::make_unique<GameRoot>(services());
    for (int i = 0; i < 60; ++i) frame();
  }

  RootServices services() {
    BitmapDrawer capture;
    if (renderer)
      capture = [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
        renderer->capture(source, into, ox, oy);
      };
    return {clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {}, capture};
  }

  void frame() {
    clock.advance(kFrameMs);
    root->frame();
    if (renderer) {
      drawFrame(*screen, *renderer, *root->ui.stage);
      screen->present();
    }
  }

  std::shared_ptr<TtfText> font;
  std::optional<SdlScreen> screen;
  std::optional<SceneRenderer> renderer;
  TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;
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
}
BENCHMARK(BM_SkillsRunning)->ArgName("running")->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace pikorin
