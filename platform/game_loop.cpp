#include "platform/game_loop.h"

#include <cstdio>
#include <optional>

#include "core/log.h"
#include "platform/font_locator.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_audio_output.h"
#include "platform/sdl_clipboard.h"
#include "platform/sdl_input.h"
#include "platform/sdl_keyboard.h"
#include "platform/sdl_screen.h"
#include "platform/ttf_measurer.h"

namespace pikorin {

std::shared_ptr<TtfText> installGameFont() {
  auto font = std::make_shared<TtfText>(findGameFont());
  if (font->ok()) setTextMeasurer(std::make_shared<TtfMeasurer>(font));
  else trace("The game font IPA P Gothic was not found: texts are not drawn");
  return font;
}

void drawFrame(SdlScreen& screen, SceneRenderer& renderer, const DisplayObject& top) {
  if (renderer.showsAlready(top)) return;
  screen.beginFrame();
  renderer.draw(top);
}

int runGame(GameRoot& root, const CommandLine& cl, ManualClock* frameClock, std::shared_ptr<TtfText> font,
            const std::atomic<bool>& leaveRequested) {
  SdlScreen screen(GameRoot::W, GameRoot::H, cl.headless);
  if (!screen.ok()) {
    std::fprintf(stderr, "pikorin: cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  SceneRenderer renderer(screen.renderer(), std::move(font));
  root.draw = [&](Stage& stage) { drawFrame(screen, renderer, stage); };
  root.drawIntoBitmap = [&](const DisplayObject& source, BitmapData& into, double ox, double oy) {
    renderer.capture(source, into, ox, oy);
  };
  SdlInput input(root, GameRoot::W, GameRoot::H);
  std::optional<SdlAudioOutput> audio;  // headless runs have no sound device
  if (!cl.headless) {
    root.device.clipboard = std::make_shared<SdlClipboard>();
    audio.emplace(root._mixer);
  }

  constexpr Uint64 kFrameNs = 1'000'000'000 / 60;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 nextFrame = SDL_GetPerformanceCounter();
  bool open = true;
  TextInputSync textInput;
  while (open && !leaveRequested && (!cl.frames || root.frameCount < *cl.frames)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      open = input.handle(event) && open;
      feedKeyboardEvent(event, root);
    }
    if (!open) break;
    if (frameClock) frameClock->advance(1000.0 / 60);
    root.frame();
    textInput.update(root, screen.window());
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
  // The renderer goes with the screen; copies made after this stay clear.
  root.draw = nullptr;
  root.drawIntoBitmap = nullptr;
  return status;
}

}  // namespace pikorin
