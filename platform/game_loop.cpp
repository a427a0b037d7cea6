#include "platform/game_loop.h"

#include <cstdio>
#include <optional>

#include "platform/scene_renderer.h"
#include "core/ui/replay_input.h"
#include "platform/sdl_audio_output.h"
#include "platform/sdl_input.h"
#include "platform/sdl_keyboard.h"
#include "platform/sdl_screen.h"

namespace pikorin {

void drawFrame(SdlScreen& screen, SceneRenderer& renderer, const DisplayObject& top) {
  const std::uint64_t look = renderer.frameLook(top);
  if (renderer.showsAlready(look)) return;
  screen.continueFrame();
  renderer.drawChanges(top, look);
}

namespace {

// The keys a recording keeps: those that answer dialogs and erase, and typed text.
std::optional<ReplayEvent> keyboardReplayEvent(const SDL_Event& event, long frame) {
  ReplayEvent e;
  e.frame = frame;
  if (event.type == SDL_TEXTINPUT) {
    e.kind = ReplayEvent::Kind::Text;
    e.text = event.text.text;
    return e;
  }
  if (event.type != SDL_KEYDOWN || event.key.repeat) return std::nullopt;
  e.kind = ReplayEvent::Kind::Key;
  switch (event.key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: e.key = Key::Enter; return e;
    case SDLK_ESCAPE: e.key = Key::Escape; return e;
    case SDLK_BACKSPACE: e.key = Key::Backspace; return e;
    default: return std::nullopt;
  }
}

// A headless run waits (up to a second a frame) for the replies of its requests, so that a
// scripted run sees each answer at the same frame whatever the machine's speed.
void awaitReplies(HttpTransport& http) {
  for (int i = 0; i < 200 && http.inFlight() > 0; ++i) {
    http.waitForActivity(5);
    http.poll();
  }
}

}  // namespace

int runGame(GameRoot& root, SdlScreen& screen, SceneRenderer& renderer, const CommandLine& cl,
            ManualClock* frameClock, const std::atomic<bool>& leaveRequested, SdlAppEvents& appEvents,
            ReplayCursor* replay, ReplayRecorder* recorder) {
  SdlInput input(*root.ui.stage, Toolkit::W, Toolkit::H);
  // Input read before a frame belongs to that frame, the next one the root runs.
  if (recorder) input.observer = [&](PointerEventType type, Point p) { recorder->write(pointerReplayEvent(root.frameCount + 1, type, p)); };
  std::optional<long> lastFrame = cl.frames;
  if (!lastFrame && replay && cl.headless) lastFrame = replay->lastFrame() + 60;
  std::optional<SdlAudioOutput> audio;  // headless runs have no sound device
  if (!cl.headless) audio.emplace(root.sound._mixer);
  // An idle desktop may still go to sleep while the game runs.
  if (!cl.headless) SDL_EnableScreenSaver();

  constexpr Uint64 kFrameNs = 1'000'000'000 / 60;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 nextFrame = SDL_GetPerformanceCounter();
  bool open = true;
  TextInputSync textInput;
  while (open && !leaveRequested && (!lastFrame || root.frameCount < *lastFrame)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      open = input.handle(event) && open;
      feedKeyboardEvent(event, root.ui);
      open = appEvents.handle(event) && open;
      if (recorder)
        if (auto e = keyboardReplayEvent(event, root.frameCount + 1)) recorder->write(*e);
    }
    if (!open) break;
    if (replay)
      for (const ReplayEvent& e : replay->due(root.frameCount + 1)) feedReplayEvent(root.ui, e);
    if (frameClock) frameClock->advance(1000.0 / 60);
    if (cl.headless) awaitReplies(root.server.transport());
    root.frame();
    // A headless run draws only the frame its screenshot shows.
    const bool lastOne = lastFrame && root.frameCount >= *lastFrame;
    if (!cl.headless || (lastOne && !cl.screenshot.empty())) drawFrame(screen, renderer, *root.ui.stage);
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
