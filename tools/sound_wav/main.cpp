// pikorin_sound_wav: writes the game's synthesised sounds as WAV files, to listen to them.
//   pikorin_sound_wav OUT_DIR [NAME...]   every sound when no names are given
//   pikorin_sound_wav --demo FILE         eight seconds of battle through the mixer: music,
//                                          taps, hits and coins together
// Music is written as two passes, so the loop's seam can be heard.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/sound/mixer.h"
#include "core/sound/sound_data.h"
#include "core/sound/sound_library.h"
#include "core/sound/wav_file.h"

namespace {

// A battle scene played through the game's mixer as the sound card would hear it.
int writeDemo(const std::string& path) {
  pikorin::SoundLibrary library;
  pikorin::Mixer mixer;
  const auto rensas = library.series("SE_rensa_", 8);
  const auto atks = library.series("SE_atk", 8);
  const auto coins = library.series("SE_coin3_", 10);
  mixer.play(library.get("BGM_battle"), 0, 1, 999);
  constexpr int kSeconds = 8, kFrame = pikorin::kSampleRate / 60;
  std::vector<std::int16_t> out;
  for (int frame = 0; frame < kSeconds * 60; ++frame) {
    if (frame % 9 == 0) mixer.play(rensas[(frame / 9) % 7 + 1], 20, 0.8);  // a tap every 150 ms
    if (frame % 13 == 5) mixer.play(atks[(frame / 13) % 8], 20, 0.8);    // the party's hits
    if (frame % 120 >= 60 && frame % 120 < 96 && frame % 4 == 0)         // a burst of coins
      mixer.play(coins[std::min(7, (frame % 120 - 60) / 4 + 1)], 20, 0.8);
    if (frame == 240) mixer.play(library.get("SE_bom_big"), 0, 2.5);
    std::vector<std::int16_t> chunk(2 * kFrame);
    mixer.renderInt16(chunk.data(), kFrame);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  std::string error;
  if (!pikorin::writeWav(path, out, 2, pikorin::kSampleRate, error)) {
    std::fprintf(stderr, "pikorin_sound_wav: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s  %d s\n", path.c_str(), kSeconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--demo") return writeDemo(argv[2]);
  if (argc < 2) {
    std::fputs("usage: pikorin_sound_wav OUT_DIR [NAME...] | --demo FILE\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) names = pikorin::SoundLibrary::names();
  int status = 0;
  for (const std::string& name : names) {
    std::vector<float> samples = pikorin::SoundLibrary::synthesise(name);
    if (samples.empty()) {
      std::fprintf(stderr, "pikorin_sound_wav: no sound named %s\n", name.c_str());
      status = 1;
      continue;
    }
    if (pikorin::SoundLibrary::isMusic(name)) samples.insert(samples.end(), samples.begin(), samples.end());
    std::string error;
    if (!pikorin::writeWav(dir + "/" + name + ".wav", pikorin::toInt16(samples), 1, pikorin::kSampleRate, error)) {
      std::fprintf(stderr, "pikorin_sound_wav: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s.wav  %.2f s\n", name.c_str(), samples.size() / double(pikorin::kSampleRate));
  }
  return status;
}
