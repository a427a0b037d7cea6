#include "platform/game_loop.h"

#include <cstdio>
#include <optional>

#include "platform/scene_renderer.h"
#include "platform/sdl_audio_output.h"
#include "platform/sdl_input.h"
#include "platform/sdl_keyboard.h"
#include "platform/sdl_screen.h"

namespace pikorin {

void drawFrame(SdlScreen& screen, SceneRenderer& renderer, const DisplayObject& top) {
  if (renderer.showsAlready(top)) return;
  screen.beginFrame();
  renderer.draw(top);
}

int runGame(GameRoot& root, SdlScreen& screen, SceneRenderer& renderer, const CommandLine& cl,
            ManualClock* frameClock, const std::atomic<bool>& leaveRequested) {
  SdlInput input(*root.ui.stage, Toolkit::W, Toolkit::H);
  std::optional<SdlAudioOutput> audio;  // headless runs have no sound device
  if (!cl.headless) audio.emplace(root.sound._mixer);

  constexpr Uint64 kFrameNs = 1'000'000'000 / 60;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 nextFrame = SDL_GetPerformanceCounter();
  bool open = true;
  TextInputSync textInput;
  while (open && !leaveRequested && (!cl.frames || root.frameCount < *cl.frames)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      open = input.handle(event) && open;
      feedKeyboardEvent(event, root.ui);
    }
    if (!open) break;
    if (frameClock) frameClock->advance(1000.0 / 60);
    root.frame();
    drawFrame(screen, renderer, *root.ui.stage);
    textInput.update(root.ui.textEntry, screen.window());
    screen.present();
    if (!cl.headless) {
      // Hold 60 frames a second in the window; headless runs go as fast as they can.
      nextFrame += kFrameNs * ticksPerSecond / 1'000'000'000;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (nextFrame > now) SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSecond));
      else nextFrame = now;
    }
  }
  int status = 0;
  if (!cl.screenshot.empty() && !screen.capturePng(cl.screenshot)) {
    std::fprintf(stderr, "pikorin: cannot write %s: %s\n", cl.screenshot.c_str(), screen.error().c_str());
    status = 1;
  }
  return status;
}

}  // namespace pikorin
