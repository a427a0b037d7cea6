// pikorin: opens the 640 x 960 game window, or with --headless runs with no display or sound device.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>

#include "core/command_line.h"
#include "core/data_dir.h"
#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/device_language.h"
#include "platform/game_loop.h"
#include "platform/image_codec.h"
#include "platform/mosquitto_transport.h"
#include "platform/process_restart.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_clipboard.h"
#include "platform/sdl_screen.h"
#include "platform/web/html_page_factory.h"

namespace {

std::atomic<bool> gLeaveRequested{false};
void onSignal(int) { gLeaveRequested = true; }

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

  // A replay is read before the save is opened: a bad one changes nothing.
  std::optional<pikorin::ReplayCursor> replay;
  if (!cl->replayFile.empty()) {
    auto events = pikorin::readReplayScript(cl->replayFile, error);
    if (!events) {
      std::fprintf(stderr, "pikorin: %s\n", error.c_str());
      return 2;
    }
    replay.emplace(std::move(*events));
  }

  const std::string dataDir = cl->dataDir.empty() ? pikorin::defaultDataDir() : cl->dataDir;
  if (!pikorin::ensureDirectory(dataDir, error)) {
    std::fprintf(stderr, "pikorin: %s\n", error.c_str());
    return 1;
  }
  // Before the folder is ours: a stop that comes as soon as the lock is held still leaves the usual way.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);  // the terminal closed: leave as on SIGTERM, progress flushed

  // Held until the process ends. A folder where no lock can be made (read only) still plays;
  // its save says for itself that it cannot be written.
  std::unique_ptr<pikorin::DataDirLock> dataDirLock;
  switch (pikorin::DataDirLock::take(dataDir, dataDirLock, error)) {
    case pikorin::DataDirLock::Result::Locked: break;
    case pikorin::DataDirLock::Result::AlreadyRunning:
      std::fprintf(stderr, "pikorin: %s\n", error.c_str());
      if (!cl->headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pikorin", error.c_str(), nullptr);
      return 1;
    case pikorin::DataDirLock::Result::Failed: std::fprintf(stderr, "pikorin: %s\n", error.c_str()); break;
  }
  // Opened once the folder is ours: a second copy, refused above, must not empty the first
  // copy's recording.
  std::optional<pikorin::ReplayRecorder> recorder;
  if (!cl->recordFile.empty()) {
    recorder.emplace();
    if (!recorder->open(cl->recordFile, error)) {
      std::fprintf(stderr, "pikorin: %s\n", error.c_str());
      return 2;
    }
  }
  pikorin::Settings settings;
  std::error_code noSettings;
  const std::string settingsFile =
      !cl->settingsFile.empty() ? cl->settingsFile
      : std::filesystem::exists(dataDir + "/settings.json", noSettings) ? dataDir + "/settings.json"
                                                                        : "";
  if (!settingsFile.empty()) {
    auto loaded = pikorin::loadSettingsFile(settingsFile, error);
    if (!loaded) {
      std::fprintf(stderr, "pikorin: %s\n", error.c_str());
      return 1;
    }
    settings = *loaded;
  }

  // Everything of the run lives in this block: a reboot starts the program again only once the
  // store, the window and the folder lock are let go.
  pikorin::ProcessRestart restart(gLeaveRequested);
  int status = 0;
  {
    // In a window the game runs on the real clocks; a headless run steps its clocks by exactly one
    // frame each frame, so a scripted run of N frames always shows N/60 seconds of play.
    pikorin::SystemClock systemClock;
    pikorin::ManualClock frameClock(systemClock.deviceMs());
    pikorin::Clock& clock = cl->headless ? static_cast<pikorin::Clock&>(frameClock) : systemClock;
    pikorin::SeededRandom random(cl->seed ? *cl->seed : std::random_device{}());
    auto font = pikorin::installGameFont();
    pikorin::SdlScreen screen(pikorin::Toolkit::W, pikorin::Toolkit::H, cl->headless);
    if (!screen.ok()) {
      std::fprintf(stderr, "pikorin: cannot open the screen: %s\n", screen.error().c_str());
      return 1;
    }
    pikorin::SceneRenderer renderer(screen, font);
    // The display's size decides the boot's layout shift; headless runs stand on the design size.
    SDL_DisplayMode display{};
    if (cl->headless || SDL_GetDesktopDisplayMode(0, &display) != 0) {
      display.w = pikorin::Toolkit::W;
      display.h = pikorin::Toolkit::H;
    }
    pikorin::SdlAppEvents appEvents;
    pikorin::DeviceServices device = pikorin::desktopDeviceServices();
    if (!cl->headless) device.clipboard = std::make_shared<pikorin::SdlClipboard>();
    pikorin::GameRoot root({clock, random, settings, dataDir, pikorin::deviceLanguage(),
                            std::make_unique<pikorin::CurlTransport>(), std::move(device), pikorin::htmlPageFactory(font),
                            [&renderer](const pikorin::DisplayObject& source, pikorin::BitmapData& into, double ox,
                                        double oy) { renderer.capture(source, into, ox, oy); },
                            pikorin::roomServiceTransports(settings, random, clock), &restart, nullptr, nullptr, pikorin::saveJpeg, display.w, display.h,
                            pikorin::decodeBitmap, {}, &appEvents});
    status = pikorin::runGame(root, screen, renderer, *cl, cl->headless ? &frameClock : nullptr, gLeaveRequested, appEvents,
                              replay ? &*replay : nullptr, recorder ? &*recorder : nullptr);
    root.leave();
  }
  if (!restart.requested()) return status;
  if (cl->headless) return 0;
  dataDirLock.reset();
  pikorin::execAgain(argv[0], pikorin::restartArguments(std::vector<std::string>(argv + 1, argv + argc)));
  std::fprintf(stderr, "pikorin: cannot start again; please start the game by hand\n");
  return 0;
}
