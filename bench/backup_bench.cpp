// The backup text of a full save (every key it carries, all 690 characters collected), the
// steps of leaving the app on a save of 2,000 keys, offline, and the share's capture of the
// battle screen with its JPEG. Targets: 0.3 ms, 5 ms and 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "core/clock.h"
#include "core/game_root.h"
#include "core/net/save_text.h"
#include "core/random.h"
#include "core/save_keys.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/image_codec.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

constexpr int kCharacters = 690;

// The save and the sources are filled once before the loop, so only the building of the text is
// timed.
void BM_BackupTextOfAFullSave(benchmark::State& state) {
  ManualClock clock;
  LocalSave save("", clock);
  for (const SaveKeyInfo& row : saveKeyTable())
    if (row.backup) save.saveLocal(row.key, row.type == SaveType::Text ? Value("some text") : Value(12345.5));
  SaveTextSources sources{.stageNo = 250, .uid = "261227-1200-0000", .devRefID = "MODEL-none/lang:ja/ver=1.0"};
  for (int frame = 1; frame <= kCharacters; ++frame) {
    // The remainder plus one runs from 1 to 7, never 0, so each character counts as owned.
    save.saveLocal("chara" + std::to_string(frame), frame % 7 + 1);
    sources.charaFrames.push_back(frame);
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = getAllSaveDataStr(save, sources);
    bytes = text.size();
    // Makes the text count as used, so the compiler cannot drop the work being measured.
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BackupTextOfAFullSave)->Unit(benchmark::kMicrosecond);

// A first game writes the big save and closes; a second one opens the same folder and is sent away
// again and again. Only Deactivate() is timed, while the changes before it and the return after it
// run with the timer paused.
void BM_LeavingWithTwoThousandKeys(benchmark::State& state) {
  bench::TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  {
    GameRoot first({clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices()});
    first.frame();
    // The loop watches the size of the store, not i, so keys the game has already written count
    // towards the 2000.
    for (int i = 0; static_cast<int>(first.save.store().size()) < 2000; ++i)
      first.save.saveLocal("benchKey" + std::to_string(i), i * 10.5);
    // The first game leaves and is destroyed at the end of this block, before the second opens the
    // folder.
    first.leave();
  }
  GameRoot root({clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices()});
  // Ten frames run untimed, so the work of the first frames stays out of the result.
  for (int f = 0; f < 10; ++f) {
    clock.advance(1000.0 / 60);
    root.frame();
  }
  for (auto _ : state) {
    state.PauseTiming();
    clock.advance(20'000);  // each leave is past the upload's spacing
    // The clock has just moved on, so the value differs from the last pass and there is a change
    // to save.
    root.save.saveLocal("coin", clock.deviceMs());  // something played since the last leave
    state.ResumeTiming();
    root.Deactivate();
    state.PauseTiming();
    // Brings the game back, so that the next pass again leaves from the active state.
    root.Activate();
    // The library stops the timer itself after the last pass and expects it to be running then.
    state.ResumeTiming();
  }
  state.counters["keys"] = static_cast<double>(root.save.store().size());
}
BENCHMARK(BM_LeavingWithTwoThousandKeys)->Unit(benchmark::kMillisecond);

void BM_ShareCaptureAndJpeg(benchmark::State& state) {
  bench::TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  auto font = installGameFont();
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  SceneRenderer renderer(screen, font);
  // Holds the renderer by reference, so the renderer is declared before both games and outlives
  // them.
  const BitmapDrawer capture = [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
    renderer.capture(source, into, ox, oy);
  };
  {
    GameRoot first({clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {}, capture});
    first.frame();
    first.leave();
  }
  GameRoot root({clock, random, Settings{}, dir.path, "ja-JP", nullptr, desktopDeviceServices(), {}, capture});
  // Sixty frames of 1/60 s give the battle screen one second of game time before the first
  // capture.
  for (int f = 0; f < 60; ++f) {
    clock.advance(1000.0 / 60);
    root.frame();
  }
  const std::string file = dir.path + "/share.jpg";
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The timed part is the capture, the JPEG encoding and the writing of the file, which each
    // pass writes under the same name.
    const auto picture = root.share.capture();
    std::string error;
    // A failed write marks the whole benchmark as failed with the codec's message instead of
    // reporting a time.
    if (!saveJpeg(*picture, file, 70, error)) state.SkipWithError(error.c_str());
    // Reading the file size is bookkeeping and stays outside the measured time.
    state.PauseTiming();
    bytes = std::filesystem::file_size(file);
    state.ResumeTiming();
  }
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareCaptureAndJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
