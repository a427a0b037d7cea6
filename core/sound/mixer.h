#pragma once
// The game's own mixer: plays sounds on a fixed set of channels and renders them into a stereo
// buffer. It needs no device; the platform's audio output pulls from render() on its own thread.
//
// Threading: render() runs with the audio lock already held (the audio thread holds it for the
// whole callback); every other operation takes the lock itself. Without a lock (headless, tests)
// everything runs on one thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/sound_data.h"

namespace pikorin {

// What keeps the audio thread out while the game changes the channels.
class AudioLock {
 public:
  virtual ~AudioLock() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
};

class Mixer;

// A playing (or finished) sound. A handle stays safe to use after its sound ends: it then
// reports not playing and stop() does nothing.
class SoundChannel {
 public:
  SoundChannel(Mixer& mixer, std::uint32_t slot, std::uint32_t serial)
      : mixer_(&mixer), slot_(slot), serial_(serial) {}
  void stop() const;
  bool isPlaying() const;
  bool operator==(const SoundChannel&) const = default;

 private:
  Mixer* mixer_;
  std::uint32_t slot_;
  std::uint32_t serial_;
};

class Mixer {
 public:
  // As many sounds as can play at once; a play beyond that is refused.
  static constexpr int kChannels = 32;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void setLock(AudioLock* lock);

  // Plays the sound from startMs into it, `plays` times in all (each repeat starts again at
  // startMs), at the volume (above 1 is louder than recorded). Nothing plays, and the result is
  // none, for a missing sound, a start at or past its end, or when every channel is busy.
  std::optional<SoundChannel> play(const Sound& sound, double startMs = 0, double volume = 1, int plays = 1);
  void stopAll();
  // Scales every channel, music and effects alike.
  void setGlobalVolume(double volume);
  double globalVolume() const;
  int playingCount() const;
  // The names of the sounds playing now, in channel order.
  std::vector<std::string> playingNames() const;

  // Adds up every playing channel into interleaved stereo (left, right), clipped to -1..1, and
  // moves the channels on by `frames`. Call with the audio lock held.
  void render(float* stereo, int frames);
  // The same as 16-bit samples (what a sound card takes).
  void renderInt16(std::int16_t* stereo, int frames);

 private:
  friend class SoundChannel;
  struct Channel {
    Sound sound;  // kept here so the audio thread never frees one
    std::uint32_t serial = 0;
    bool playing = false;
    std::size_t startFrame = 0;
    std::size_t position = 0;
    int playsLeft = 0;
    float volume = 1;
  };
  class Guard;

  void stop(std::uint32_t slot, std::uint32_t serial);
  bool isPlaying(std::uint32_t slot, std::uint32_t serial) const;

  AudioLock* lock_ = nullptr;
  std::array<Channel, kChannels> channels_{};
  std::uint32_t nextSerial_ = 1;
  float globalVolume_ = 1;
  std::array<float, 2 * 512> scratch_{};
};

}  // namespace pikorin
