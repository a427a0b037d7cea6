// What sound costs: mixing one displayed frame, and making the sounds.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/sound/mixer.h"
#include "core/sound/sound_library.h"

namespace {

// One 60 Hz frame of audio.
constexpr int kFramesPerVideoFrame = pikorin::kSampleRate / 60;

// The music and `effects` effects playing at once, rendered one video frame at a time.
void BM_MixOneFrame(benchmark::State& state) {
  pikorin::SoundLibrary library;
  pikorin::Mixer mixer;
  mixer.play(library.get("BGM_battle"), 0, 1, 1 << 30);
  const auto effects = library.series("SE_atk", 8);
  for (int i = 0; i < state.range(0); ++i) mixer.play(effects[i % 8], 0, 2.5, 1 << 30);
  std::vector<std::int16_t> out(2 * kFramesPerVideoFrame);
  for (auto _ : state) {
    mixer.renderInt16(out.data(), kFramesPerVideoFrame);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(8)->Arg(31);

// The sounds the root makes when it is built: the shared effects and the three pools.
void BM_MakeBootSounds(benchmark::State& state) {
  for (auto _ : state) {
    pikorin::SoundLibrary library;
    for (const char* name : {"SE_select", "SE_cancel", "SE_soubi", "SE_page", "SE_jump", "VO_enemy"})
      benchmark::DoNotOptimize(library.get(name));
    library.series("SE_coin3_", 10);
    library.series("SE_rensa_", 8);
    library.series("SE_atk", 8);
  }
}
BENCHMARK(BM_MakeBootSounds)->Unit(benchmark::kMillisecond);

// One music piece, made the first time it is started.
void BM_MakeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pikorin::SoundLibrary::synthesise("BGM_battle"));
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);

}  // namespace
