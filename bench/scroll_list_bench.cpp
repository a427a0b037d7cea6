// The vertical list with 100 rows, as the betting rank list has: opening it (every row built with
// its character art and texts, measured in the game font), and its frame step while a drag moves
// it. Targets: opening under 30 ms, a frame step under 0.1 ms.
//
// Run on one core: taskset -c 2 build-rel/bench/scroll_list_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "core/ui/scroll_list.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"

namespace pikorin {
namespace {

constexpr int kRows = 100;

struct QuietGame : ScrollListGame {
  double getTotalFriendPow() override { return 0; }
  void afterSkillPurchase() override {}
  void afterFriendPurchase() override {}
  void afterPurchase() override {}
  void updateGemTxt() override {}
  void showLargeBanner() override {}
  void sendOtoiawase() override {}
};

// A booted game, in memory, with the game font measuring its texts.
struct BootedGame {
  BootedGame()
      : font(installGameFont()),
        root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {}, {}}) {
    root.frame();
  }
  std::shared_ptr<ScrollList> openRanks() {
    ScrollListItems items;
    for (int i = 0; i < kRows; ++i) {
      auto item = std::make_shared<ScrollListItem>();
      item->frame = 1 + i % 30;
      item->update = [i](const std::shared_ptr<Clip>& row) {
        row->child<TextField>("_txt")->setHtmlText(std::to_string(i + 1) + "位 <font color='#FFFF00'>x" +
                                                   std::to_string(2 + i) + "</font>");
        row->child<TextField>("_txt3")->setHtmlText("ステージ" + std::to_string(100 + i));
      };
      items.push_back(item);
    }
    return addScrollUI(root.ui, game, items, {}, "casinoScrollPos", nullptr, 12, false, 0);
  }

  ManualClock clock{1'700'000'000'000.0};
  SeededRandom random{7};
  std::shared_ptr<TtfText> font;
  GameRoot root;
  QuietGame game;
};

void BM_OpenWith100Rows(benchmark::State& state) {
  BootedGame g;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto panel = g.openRanks();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    panel->dispose();
  }
}
BENCHMARK(BM_OpenWith100Rows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The pointer held and moving up and down the screen: every step drags, clamps, places the knob
// and shows the rows in view.
void BM_FrameStepWhileDragging100Rows(benchmark::State& state) {
  BootedGame g;
  auto panel = g.openRanks();
  Stage& stage = *g.root.ui.stage;
  stage.pointerDown({10, 800});
  double y = 800;
  double dy = -37;
  for (auto _ : state) {
    y += dy;
    if (y < 100 || y > 800) dy = -dy;
    stage.pointerMove({10, y});
    g.root.ui._enterFrame();
  }
  stage.pointerUp({10, y});
  panel->dispose();
}
BENCHMARK(BM_FrameStepWhileDragging100Rows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pikorin
