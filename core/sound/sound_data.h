#pragma once
// A sound as the game holds it: mono samples at the mixer's rate, made once and shared by every
// channel that plays it.

#include <memory>
#include <string>
#include <vector>

namespace pikorin {

inline constexpr int kSampleRate = 44100;

struct SoundData {
  std::string name;
  std::vector<float> samples;  // mono, -1 to 1, at kSampleRate
};

// None (a null pointer) stands for a missing sound: playing it plays nothing.
using Sound = std::shared_ptr<const SoundData>;

inline Sound makeSound(std::string name, std::vector<float> samples) {
  return std::make_shared<const SoundData>(SoundData{std::move(name), std::move(samples)});
}

}  // namespace pikorin
