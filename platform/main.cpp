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

namespace {

std::atomic<bool> gLeaveRequested{false};
void onSignal(int) { gLeaveRequested = true; }

bool keepRunning(const pikorin::GameRoot& root, const pikorin::CommandLine& cl) {
  if (gLeaveRequested) return false;
  return !cl.frames || root.frameCount < *cl.frames;
}

int runHeadless(pikorin::GameRoot& root, const pikorin::CommandLine& cl) {
  while (keepRunning(root, cl)) root.frame();
  return 0;
}

int runWindow(pikorin::GameRoot& root, const pikorin::CommandLine& cl) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pikorin: cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Pikorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        pikorin::GameRoot::W, pikorin::GameRoot::H, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "pikorin: cannot open the window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, pikorin::GameRoot::W, pikorin::GameRoot::H);
  std::optional<pikorin::SdlAudioOutput> audio(std::in_place, root._mixer);
  while (keepRunning(root, cl)) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) gLeaveRequested = true;
    root.frame();
    SDL_SetRenderDrawColor(renderer, 24, 20, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  audio.reset();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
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

  pikorin::SystemClock clock;
  pikorin::SeededRandom random(std::random_device{}());
  pikorin::GameRoot root({clock, random, settings, dataDir, pikorin::deviceLanguage()});
  const int status = cl->headless ? runHeadless(root, *cl) : runWindow(root, *cl);
  root.leave();
  return status;
}
