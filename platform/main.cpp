// pikorin: opens the 640 x 960 game window, or with --headless runs with no display or sound device.

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/data_dir.h"
#include "core/game_root.h"
#include "core/log.h"
#include "platform/device_language.h"
#include "platform/sdl_audio_output.h"
#include "platform/sdl_clipboard.h"
#include "platform/sdl_keyboard.h"
#include "platform/sdl_screen.h"
#include "platform/web/html_page_factory.h"

namespace {

std::atomic<bool> gLeaveRequested{false};
void onSignal(int) { gLeaveRequested = true; }

bool keepRunning(const pikorin::GameRoot& root, const pikorin::CommandLine& cl) {
  if (gLeaveRequested) return false;
  return !cl.frames || root.frameCount < *cl.frames;
}

// Runs frames until the player leaves: window events, the root's frame tick, drawing.
int run(pikorin::GameRoot& root, const pikorin::CommandLine& cl, pikorin::ManualClock* frameClock) {
  pikorin::SdlScreen screen(pikorin::GameRoot::W, pikorin::GameRoot::H, cl.headless);
  if (!screen.ok()) {
    std::fprintf(stderr, "pikorin: cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  std::optional<pikorin::SdlAudioOutput> audio;  // headless runs have no sound device
  if (!cl.headless) {
    root.device.clipboard = std::make_shared<pikorin::SdlClipboard>();
    audio.emplace(root._mixer);
  }
  constexpr Uint64 kFrameNs = 1'000'000'000 / 60;
  Uint64 nextFrame = SDL_GetPerformanceCounter();
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  pikorin::TextInputSync textInput;
  while (keepRunning(root, cl)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) gLeaveRequested = true;
      pikorin::feedKeyboardEvent(event, root);
    }
    if (frameClock) frameClock->advance(1000.0 / 60);
    root.frame();
    textInput.update(root, screen.window());
    screen.beginFrame();
    screen.present();
    if (!cl.headless) {
      // Hold 60 frames a second in the window; headless runs go as fast as they can.
      nextFrame += kFrameNs * ticksPerSecond / 1'000'000'000;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (nextFrame > now) SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSecond));
      else nextFrame = now;
    }
  }
  if (!cl.screenshot.empty() && !screen.capturePng(cl.screenshot)) {
    std::fprintf(stderr, "pikorin: cannot write %s: %s\n", cl.screenshot.c_str(), screen.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto cl = pikorin::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::fprintf(stderr, "pikorin: %s\n%s", error.c_str(), pikorin::kUsage);
    return 2;
  }
  if (cl->help) {
    std::fputs(pikorin::kUsage, stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("pikorin %s\n", PIKORIN_VERSION);
    return 0;
  }

  const std::string dataDir = cl->dataDir.empty() ? pikorin::defaultDataDir() : cl->dataDir;
  if (!pikorin::ensureDirectory(dataDir, error)) {
    std::fprintf(stderr, "pikorin: %s\n", error.c_str());
    return 1;
  }
  pikorin::Settings settings;
  const std::string settingsFile =
      !cl->settingsFile.empty() ? cl->settingsFile
      : std::filesystem::exists(dataDir + "/settings.json") ? dataDir + "/settings.json"
                                                            : "";
  if (!settingsFile.empty()) {
    auto loaded = pikorin::loadSettingsFile(settingsFile, error);
    if (!loaded) {
      std::fprintf(stderr, "pikorin: %s\n", error.c_str());
      return 1;
    }
    settings = *loaded;
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // In a window the game runs on the real clocks; a headless run steps its clocks by exactly one
  // frame each frame, so a scripted run of N frames always shows N/60 seconds of play.
  pikorin::SystemClock systemClock;
  pikorin::ManualClock frameClock(systemClock.deviceMs());
  pikorin::Clock& clock = cl->headless ? static_cast<pikorin::Clock&>(frameClock) : systemClock;
  pikorin::SeededRandom random(std::random_device{}());
  pikorin::GameRoot root({clock, random, settings, dataDir, pikorin::deviceLanguage()});
  root.webPageFactory = pikorin::htmlPageFactory();
  const int status = run(root, *cl, cl->headless ? &frameClock : nullptr);
  root.leave();
  return status;
}
