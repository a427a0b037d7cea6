#pragma once
// Every sound of the game by its library name. No sound files exist: each one is synthesised
// the first time it is asked for and kept for the rest of the run.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound/sound_data.h"

namespace pikorin {

class SoundLibrary {
 public:
  // The named sound, made on first use; none (with one trace line) for a name it has no sound for.
  Sound get(std::string_view name);
  // prefix + "1" to prefix + count, in order.
  std::vector<Sound> series(const std::string& prefix, int count);
  // Every name, effects first, then music.
  static std::vector<std::string> names();
  static bool isMusic(std::string_view name);
  // The samples of the named sound, made afresh (empty for an unknown name).
  static std::vector<float> synthesise(std::string_view name);

 private:
  std::map<std::string, Sound, std::less<>> cache_;
};

}  // namespace pikorin
