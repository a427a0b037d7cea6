/*
 * Mixes the playing sounds into one stereo stream. play claims a free channel and returns a handle
 * made of slot and serial, through which the sound can later be stopped or queried; render
 * advances each playing channel and frees it after its last repeat. The control methods share the
 * channels and the global volume under an optional lock.
 */
#include "core/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace pikorin {

namespace {
// Negative or not-a-number volumes are silence.
float cleanVolume(double v) { return v > 0 ? static_cast<float>(v) : 0.0f; }
}  // namespace

// Holds the lock for a scope, so early returns release it too. It keeps the pointer it found at
// the start, so lock and unlock reach the same object; with no lock set it does nothing.
class Mixer::Guard {
 public:
  explicit Guard(const Mixer& m) : lock_(m.lock_) {
    if (lock_) lock_->lock();
  }
  ~Guard() {
    if (lock_) lock_->unlock();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  AudioLock* lock_;
};

void SoundChannel::stop() const { mixer_->stop(slot_, serial_); }
bool SoundChannel::isPlaying() const { return mixer_->isPlaying(slot_, serial_); }

void Mixer::setLock(AudioLock* lock) { lock_ = lock; }

std::optional<SoundChannel> Mixer::play(const Sound& sound, double startMs, double volume, int plays) {
  if (!sound) return std::nullopt;
  const double start = std::max(0.0, std::isnan(startMs) ? 0.0 : startMs) * kSampleRate / 1000.0;
  // A start at or past the end is refused, which also refuses empty sounds. render relies on this:
  // each repeat has at least one frame to play, so its loop always advances.
  if (start >= static_cast<double>(sound->samples.size())) return std::nullopt;
  Guard guard(*this);
  auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.playing; });
  // With every channel busy the new sound is dropped; none that is playing gets cut off.
  if (free == channels_.end()) return std::nullopt;
  free->sound = sound;
  // A fresh serial for each play makes older handles to this slot stale, so their stop cannot
  // silence the new sound.
  free->serial = nextSerial_++;
  free->startFrame = static_cast<std::size_t>(start);
  free->position = free->startFrame;
  free->playsLeft = std::max(1, plays);
  free->volume = cleanVolume(volume);
  free->playing = true;
  return SoundChannel(*this, static_cast<std::uint32_t>(free - channels_.begin()), free->serial);
}

void Mixer::stop(std::uint32_t slot, std::uint32_t serial) {
  Guard guard(*this);
  Channel& c = channels_[slot];
  if (c.serial == serial) c.playing = false;
}

bool Mixer::isPlaying(std::uint32_t slot, std::uint32_t serial) const {
  Guard guard(*this);
  const Channel& c = channels_[slot];
  return c.serial == serial && c.playing;
}

void Mixer::stopAll() {
  Guard guard(*this);
  for (Channel& c : channels_) c.playing = false;
}

void Mixer::setGlobalVolume(double volume) {
  Guard guard(*this);
  globalVolume_ = cleanVolume(volume);
}

double Mixer::globalVolume() const {
  Guard guard(*this);
  return globalVolume_;
}

int Mixer::playingCount() const {
  Guard guard(*this);
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

std::vector<std::string> Mixer::playingNames() const {
  Guard guard(*this);
  std::vector<std::string> names;
  for (const Channel& c : channels_)
    if (c.playing) names.push_back(c.sound->name);
  return names;
}

// Takes no Guard itself, so the caller must keep it apart from the control methods.
void Mixer::render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  for (Channel& c : channels_) {
    if (!c.playing) continue;
    const float* samples = c.sound->samples.data();
    const std::size_t length = c.sound->samples.size();
    const float gain = c.volume * globalVolume_;
    int done = 0;
    while (done < frames) {
      // Copies up to the end of the block or the sound, whichever comes first: with 512 frames
      // wanted and 100 left, it adds 100, then repeats from startFrame or ends.
      const int run = static_cast<int>(std::min<std::size_t>(frames - done, length - c.position));
      const float* src = samples + c.position;
      float* dst = stereo + 2 * done;
      for (int i = 0; i < run; ++i) {
        const float s = src[i] * gain;
        dst[2 * i] += s;
        dst[2 * i + 1] += s;
      }
      done += run;
      c.position += run;
      if (c.position < length) continue;
      if (--c.playsLeft <= 0) {
        c.playing = false;
        break;
      }
      c.position = c.startFrame;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void Mixer::renderInt16(std::int16_t* stereo, int frames) {
  // A frame takes two floats, so a chunk is half the scratch size. render clamps to -1 to 1, which
  // keeps the scaled value within 16 bits.
  const int chunk = static_cast<int>(scratch_.size() / 2);
  for (int done = 0; done < frames; done += chunk) {
    const int n = std::min(chunk, frames - done);
    render(scratch_.data(), n);
    for (int i = 0; i < 2 * n; ++i)
      stereo[2 * done + i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
  }
}

}  // namespace pikorin
