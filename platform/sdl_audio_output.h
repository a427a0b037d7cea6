#pragma once
// The sound card: an SDL audio device whose callback pulls the game's mix. When no device can be
// opened (no sound card, no driver) the game simply runs silent.

#include <SDL.h>

#include "core/sound/mixer.h"

namespace pikorin {

class SdlAudioOutput final : public AudioLock {
 public:
  // Opens the default output and starts playing the mixer; on failure logs one line and stays closed.
  explicit SdlAudioOutput(Mixer& mixer);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool isOpen() const { return device_ != 0; }
  void lock() override;
  void unlock() override;

 private:
  static void SDLCALL pull(void* self, Uint8* stream, int bytes);

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace pikorin
