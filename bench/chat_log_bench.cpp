// The chat window with a full log: one received line added to a 20,000-character log (the log
// cut, laid out in the game font, and the window drawn). Targets: a
// median under 2 ms and the worst under 8 ms; the counters report both over every line added.
//
// Run on one core: taskset -c 2 build-rel/bench/chat_log_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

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

// A member's line as the chat composes it, some Japanese, some English.
std::string memberLine(int n) {
  return "12:" + std::to_string(10 + n % 50) + " <font color='#008800'>ぴこりん" + std::to_string(n % 7) +
         "</font>:" + (n % 2 ? "ボスまであと少し！がんばろう" : "nice tap, go go go") + std::to_string(n) + "\n";
}

void BM_ChatLineIntoFullLog(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer(screen.renderer(), font);
  ManualClock clock;
  SeededRandom random(1);
  GameRoot root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {},
                 [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                   renderer.capture(source, into, ox, oy);
                 }});
  root.frame();
  root.rooms.showChat();
  int n = 0;
  // Past the limit: every line added from here on cuts the oldest.
  while (utf8Length(root.rooms._chat_log) < 19000) root.rooms.onChat(memberLine(n++));
  drawFrame(screen, renderer, *root.ui.stage);
  std::vector<double> ms, layoutMs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    root.rooms.onChat(memberLine(n++));
    const auto laidOut = std::chrono::steady_clock::now();
    screen.beginFrame();
    renderer.draw(*root.rooms.chat);
    screen.present();
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    layoutMs.push_back(std::chrono::duration<double, std::milli>(laidOut - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::sort(layoutMs.begin(), layoutMs.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["layout_median_ms"] = layoutMs[layoutMs.size() / 2];
  state.counters["log_chars"] = static_cast<double>(utf8Length(root.rooms._chat_log));
}
BENCHMARK(BM_ChatLineIntoFullLog)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace pikorin
