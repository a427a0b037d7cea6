/*
 * Looks up sounds by name and synthesises the ones not yet cached. get() goes through
 * synthesise(), which tries the music table first and treats other names as effects, then scales
 * the samples to a fixed peak for their kind.
 */
#include "core/sound/sound_library.h"

#include "core/log.h"
#include "core/sound/effect_recipes.h"
#include "core/sound/music_recipes.h"
#include "core/sound/synth.h"

namespace pikorin {

namespace {
// Music sits under the effects; both leave room for the volumes above 1 that callers use.
constexpr float kEffectPeak = 0.5f;
constexpr float kMusicPeak = 0.32f;
}  // namespace

Sound SoundLibrary::get(std::string_view name) {
  if (const auto it = cache_.find(name); it != cache_.end()) return it->second;
  std::vector<float> samples = synthesise(name);
  Sound sound = samples.empty() ? nullptr : makeSound(std::string(name), std::move(samples));
  if (!sound) trace("sound: no sound named " + std::string(name));
  // A missing sound is cached too, as null, so a repeated request neither synthesises nor traces
  // again.
  cache_.emplace(std::string(name), sound);
  return sound;
}

std::vector<Sound> SoundLibrary::series(const std::string& prefix, int count) {
  std::vector<Sound> out;
  // Missing entries stay in as null, so index i holds the sound numbered i + 1.
  for (int i = 1; i <= count; ++i) out.push_back(get(prefix + std::to_string(i)));
  return out;
}

std::vector<std::string> SoundLibrary::names() {
  std::vector<std::string> out = effectNames();
  out.insert(out.end(), musicNames().begin(), musicNames().end());
  return out;
}

bool SoundLibrary::isMusic(std::string_view name) { return musicSong(name).has_value(); }

std::vector<float> SoundLibrary::synthesise(std::string_view name) {
  std::vector<float> samples;
  if (const auto song = musicSong(name)) {
    samples = renderSong(*song);
    normalize(samples, kMusicPeak);
  } else {
    samples = renderTones(effectTones(name));
    normalize(samples, kEffectPeak);
  }
  return samples;
}

}  // namespace pikorin
