// An hour of play, headless and as fast as it goes: a new player answers the intro and then taps
// the enemy for 216,000 frames, the input played in by the replay road as `--replay` does. The
// fast player taps 8 times a second; the slow one taps 3 times a second, too slowly for the boss
// of stage 10, so the boss times out, its continue offer runs out and the nine stages below loop
// in retire mode; every five minutes the slow player asks for the rematch and later answers the
// notice. Reports the wall time and where the hour got to: the stage, the kills, the coins, retire
// mode, and the peak memory of the process.
// range(0): 1 rasterises each damage number as the game does (the renderer's capture), 0 only
// lays it out (a root with no renderer).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/stage_rules.h"
#include "characters/zukan_data.h"
#include "bench/bench_support.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "core/replay/replay_script.h"
#include "core/ui/replay_input.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

using bench::heapInUse;
using bench::TempFolder;

constexpr double kFrameMs = 1000.0 / 60;
constexpr long kFrames = 216'000;  // an hour at 60 frames a second

ReplayEvent enterKey(long frame) {
  ReplayEvent enter;
  enter.frame = frame;
  enter.kind = ReplayEvent::Kind::Key;
  enter.key = Key::Enter;
  return enter;
}

// The intro dialog answered on the second frame, then 8 taps a second on the enemy: a press,
// its release on the next frame, and the next press 7 or 8 frames on (7.5 on average). The boss
// of stage 20 is out of reach of taps alone: Enter every half minute answers the notice of its
// time-out, which would otherwise hold every tap for the rest of the hour.
std::vector<ReplayEvent> anHourOfTaps() {
  constexpr long kEnterEvery = 1'800;
  std::vector<ReplayEvent> events{enterKey(2)};
  for (long f = 3, n = 0; f + 1 <= kFrames; f += (n++ % 2) ? 8 : 7) {
    if (f % kEnterEvery < 8) events.push_back(enterKey(f));
    events.push_back(pointerReplayEvent(f, PointerEventType::Press, {320, 480}));
    events.push_back(pointerReplayEvent(f + 1, PointerEventType::Release, {320, 480}));
  }
  return events;
}

// The intro answered, then 3 taps a second; every five minutes from the third on, a tap on the
// rematch button (the boss comes back and times out again) and, 50 s later, Enter for the notice.
std::vector<ReplayEvent> anHourOfSlowTaps() {
  constexpr long kTapEvery = 20, kRematchEvery = 18'000, kFirstRematch = 9'000, kNoticeAfter = 3'000;
  constexpr Point kEnemy{320, 480}, kRematchButton{548, 210};
  std::vector<ReplayEvent> events{enterKey(2)};
  for (long f = 3; f + 1 <= kFrames; f += kTapEvery) {
    const bool rematch = f >= kFirstRematch && (f - kFirstRematch) % kRematchEvery < kTapEvery;
    const bool notice = f >= kFirstRematch + kNoticeAfter && (f - kFirstRematch - kNoticeAfter) % kRematchEvery < kTapEvery;
    if (notice) events.push_back(enterKey(f));
    const Point at = rematch ? kRematchButton : kEnemy;
    events.push_back(pointerReplayEvent(f, PointerEventType::Press, at));
    events.push_back(pointerReplayEvent(f + 1, PointerEventType::Release, at));
  }
  return events;
}

double peakRssBytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

void BM_PlayAnHour(benchmark::State& state, std::vector<ReplayEvent> (*player)()) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::vector<ReplayEvent> events = player();
  for (auto _ : state) {
    auto font = installGameFont();
    std::optional<SdlScreen> screen;
    std::optional<SceneRenderer> renderer;
    BitmapDrawer capture;
    if (state.range(0)) {
      screen.emplace(Toolkit::W, Toolkit::H, true);
      renderer.emplace(*screen, font);
      capture = [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
        renderer->capture(source, into, ox, oy);
      };
    }
    TempFolder dir;
    ManualClock clock;
    SeededRandom random(1);
    ReplayCursor replay(events);
    const auto start = std::chrono::steady_clock::now();
    GameRoot root({clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {}, capture});
    double slowestMs = 0;
    while (root.frameCount < kFrames) {
      const auto frameStart = std::chrono::steady_clock::now();
      for (const ReplayEvent& e : replay.due(root.frameCount + 1)) feedReplayEvent(root.ui, e);
      clock.advance(kFrameMs);
      root.frame();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - frameStart;
      slowestMs = std::max(slowestMs, took.count());
    }
    root.leave();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(wall.count());

    double kills = 0;
    for (const CharaRef& c : ZukanData::_allArray) kills += root.save.loadNumLocal("chara" + std::to_string(c->frame));
    state.counters["wall_s"] = wall.count();
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["stage"] = root.battle._stageNo;
    state.counters["kills"] = kills;
    state.counters["coins"] = root.save.loadLocal("coin").toNumber();
    // What the kills should have paid: each cleared stage's gold once, as it was while it was on.
    double gold = 0;
    for (int s = 1; s < root.battle._stageNo; ++s) gold += rules::getNowEnemyGold({s, false, Battle::kNaN});
    state.counters["coins_paid_by_kills"] = gold;
    state.counters["dialog_open"] = root.ui.dialogs.dialog != nullptr;
    state.counters["retire_mode"] = root.save.loadLocal("isBossRetire").truthy();
    state.counters["retire_notices_confirmed"] = root.save.loadLocal("retireCount").toNumber();
    state.counters["live_tweens"] = static_cast<double>(root.tweens.liveCount());
    state.counters["heap_in_use_bytes"] = heapInUse();
    state.counters["peak_rss_bytes"] = peakRssBytes();
  }
}
BENCHMARK_CAPTURE(BM_PlayAnHour, fast_taps, anHourOfTaps)
    ->ArgName("rasterise")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_PlayAnHour, slow_taps, anHourOfSlowTaps)
    ->ArgName("rasterise")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace pikorin
