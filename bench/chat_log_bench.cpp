// The chat window with a full log: one received line added to a 20,000-character log (the log
// cut, laid out in the game font, and the window drawn). Targets: a
// median under 2 ms and the worst under 8 ms; the counters report both over every line added, in
// the thread's CPU time, with the layout's share apart.
//
// Run on one core: taskset -c 2 build-rel/bench/chat_log_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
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

// The thread's own CPU time in ms: on a shared machine the wall clock also counts other work.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A member's line as the chat composes it, some Japanese, some English.
std::string memberLine(int n) {
  return "12:" + std::to_string(10 + n % 50) + " <font color='#008800'>ぴこりん" + std::to_string(n % 7) +
         "</font>:" + (n % 2 ? "ボスまであと少し！がんばろう" : "nice tap, go go go") + std::to_string(n) + "\n";
}

// A booted game in memory with its chat window up and the log past its limit, drawn once.
struct FullChat {
  FullChat()
      : font(installGameFont()),
        screen(Toolkit::W, Toolkit::H, true),
        renderer(screen, font),
        root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {},
              [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                renderer.capture(source, into, ox, oy);
              }}) {
    root.frame();
    root.rooms.showChat();
    // Past the limit: every line added from here on cuts the oldest.
    while (utf8Length(root.rooms._chat_log) < 19000) root.rooms.onChat(memberLine(n++));
    drawChat();
  }
  void drawChat() {
    screen.beginFrame();
    renderer.draw(*root.rooms.chat);
    screen.present();
  }
  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  SceneRenderer renderer;
  ManualClock clock;
  SeededRandom random{1};
  GameRoot root;
  int n = 0;
};

void BM_ChatLineIntoFullLog(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  FullChat chat;
  std::vector<double> ms, layoutMs;
  for (auto _ : state) {
    const double start = cpuMs();
    chat.root.rooms.onChat(memberLine(chat.n++));
    const double laidOut = cpuMs();
    chat.drawChat();
    const double end = cpuMs();
    ms.push_back(end - start);
    layoutMs.push_back(laidOut - start);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(layoutMs.begin(), layoutMs.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["layout_median_ms"] = layoutMs[layoutMs.size() / 2];
  state.counters["log_chars"] = static_cast<double>(utf8Length(chat.root.rooms._chat_log));
}
BENCHMARK(BM_ChatLineIntoFullLog)->Unit(benchmark::kMillisecond)->Iterations(500);

// The same window drawn with nothing changed: the floor of the drawing under the line above.
void BM_ChatWindowUnchanged(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  FullChat chat;
  for (auto _ : state) chat.drawChat();
}
BENCHMARK(BM_ChatWindowUnchanged)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace pikorin
