#include "platform/sdl_audio_output.h"

#include <string>

#include "core/log.h"
#include "core/sound/sound_data.h"

namespace pikorin {

SdlAudioOutput::SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    trace(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms a callback
  want.callback = &SdlAudioOutput::pull;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the card wants, so the mixer always sees its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    trace(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_.setLock(this);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  mixer_.setLock(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::lock() { SDL_LockAudioDevice(device_); }
void SdlAudioOutput::unlock() { SDL_UnlockAudioDevice(device_); }

void SDLCALL SdlAudioOutput::pull(void* self, Uint8* stream, int bytes) {
  // SDL holds the device lock while the callback runs.
  static_cast<SdlAudioOutput*>(self)->mixer_.renderInt16(reinterpret_cast<std::int16_t*>(stream),
                                                          bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

}  // namespace pikorin
