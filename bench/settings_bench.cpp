// The settings panel: an opening (a new panel built, bound and drawn with the software renderer
// at 640 x 960), the same frame again with nothing changed, and a moved save of 2,000 lines
// applied and flushed as the new phone takes it. Targets: 15 ms for the opening, 60 ms for the
// moved save.
//
// Run on one core: taskset -c 2 build/bench/settings_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/game_root.h"
#include "core/ui/display/stage.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

void BM_OpenSettingsPanel(benchmark::State& state) {
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer(screen, font);
  bench::LaterRunGame game;
  GameRoot& root = *game.root;
  for (auto _ : state) {
    root.settingsPanel.showSetting();
    drawFrame(screen, renderer, *root.ui.stage);
    screen.present();
  }
}
BENCHMARK(BM_OpenSettingsPanel)->Unit(benchmark::kMillisecond);

// The same frame with the panel already open and nothing changed: what the drawing of the screen
// costs without a new panel's texts.
void BM_FrameUnderAnOpenPanel(benchmark::State& state) {
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer(screen, font);
  bench::LaterRunGame game;
  game.root->settingsPanel.showSetting();
  for (auto _ : state) {
    drawFrame(screen, renderer, *game.root->ui.stage);
    screen.present();
  }
}
BENCHMARK(BM_FrameUnderAnOpenPanel)->Unit(benchmark::kMillisecond);

// The done dialog's close button, pressed as a player does, and the frames until it acted.
void closeDialogs(bench::LaterRunGame& game) {
  while (const auto dialog = game.root->ui.dialogs.dialog) {
    const auto close = dialog->getChildByName("BtnClose");
    const Point p = close->localToGlobal({0, 0});
    for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
      close->deliver(PointerEvent{type, p, close.get(), close.get()});
    for (int f = 0; f < 15; ++f) {
      game.clock.advance(1000.0 / 60);
      game.root->frame();
    }
  }
}

// A moved save of lines key=value; each round's values differ from the last, so every line
// reaches the file.
std::string movedSave(int lines, int round) {
  std::string text = "stageNo=120\nuserName=Piko 7\ncoin=" + std::to_string(1000 + round) + "\n";
  for (int i = 3; i < lines; ++i) text += "movedKey" + std::to_string(i) + "=" + std::to_string(i * 10 + round) + "\n";
  return text;
}

void BM_ApplyMovedSaveAndFlush(benchmark::State& state) {
  constexpr int kLines = 2000;
  bench::LaterRunGame game;
  GameRoot& root = *game.root;
  const std::string saves[2] = {movedSave(kLines, 0), movedSave(kLines, 1)};
  int round = 0;
  for (auto _ : state) {
    root.settingsPanel.onLoadModelChange(saves[round++ % 2]);
    state.PauseTiming();
    closeDialogs(game);
    state.ResumeTiming();
  }
  state.counters["keys"] = static_cast<double>(root.save.store().size());
}
BENCHMARK(BM_ApplyMovedSaveAndFlush)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
