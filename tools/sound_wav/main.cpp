// pikorin_sound_wav: writes the game's synthesised sounds as WAV files, to listen to them.
//   pikorin_sound_wav OUT_DIR [NAME...]   every sound when no names are given
// Music is written as two passes, so the loop's seam can be heard.

#include <cstdio>
#include <string>
#include <vector>

#include "core/sound/sound_data.h"
#include "core/sound/sound_library.h"
#include "core/sound/wav_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: pikorin_sound_wav OUT_DIR [NAME...]\n", stderr);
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
