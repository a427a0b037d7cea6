#pragma once
// A real game for the picture tools: its own temporary folder, a first run whose intro is
// answered, the keys of the scene written, then a later run on a hand-stepped clock. Captures go
// through the tool's renderer; online, it talks to the game server of the settings.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace pikorin::tools {

using Keys = std::vector<std::pair<std::string, Value>>;

struct ShotScene {
  Keys keys = {};
  Settings settings = {};
  bool online = false;
  // The random numbers of the whole game, handed out round and round; none: seeded.
  std::vector<double> randoms = {};
  unsigned seed = 7;
};

class ShotGame {
 public:
  ShotGame(const char* language, SceneRenderer& renderer, ShotScene scene = {})
      : language_(language),
        renderer_(renderer),
        settings_(std::move(scene.settings)),
        online_(scene.online),
        random_(scene.randoms.empty() ? std::unique_ptr<RandomSource>(std::make_unique<SeededRandom>(scene.seed))
                                      : std::make_unique<ScriptedRandom>(std::move(scene.randoms))) {
    char pattern[] = "/tmp/pikorin_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : scene.keys) root_->save.saveLocal(key, value);
    restart(0);
  }
  ~ShotGame() {
    root_.reset();
    std::filesystem::remove_all(dir_);
  }
  ShotGame(const ShotGame&) = delete;
  ShotGame& operator=(const ShotGame&) = delete;

  GameRoot& root() { return *root_; }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock_.advance(1000.0 / 60);
      root_->frame();
    }
  }
  // The player leaves, stays away awayMs, and starts the game again.
  void restart(double awayMs) {
    root_->leave();
    clock_.advance(awayMs + 11'000);  // past the server time's spacing
    start();
  }
  // A press and release on the object, as a finger gives them.
  void press(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    root_->ui.stage->pointerDown(p);
    root_->ui.stage->pointerUp(p);
  }
  // A press, then the 0.3 s a button takes to act.
  void tap(const DisplayPtr& obj) {
    press(obj);
    run(0.3);
  }

 private:
  void start() {
    root_.reset();
    root_ = std::make_unique<GameRoot>(RootServices{
        clock_, *random_, settings_, dir_, language_, online_ ? std::make_unique<CurlTransport>() : nullptr,
        desktopDeviceServices(), {},
        [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
          renderer_.capture(source, into, ox, oy);
        }});
    run(0.1);
  }

  const char* language_;
  SceneRenderer& renderer_;
  Settings settings_;
  bool online_;
  std::unique_ptr<RandomSource> random_;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  std::unique_ptr<GameRoot> root_;
};

// The headless screen the tools draw on, with the game font.
struct ShotScreen {
  ShotScreen() : font(installGameFont()), screen(Toolkit::W, Toolkit::H, true) {
    if (screen.ok()) renderer.emplace(screen, font);
    else std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
  }
  bool ok() const { return renderer.has_value(); }
  // Writes the game's stage to OUT/name_{ja,en}.png; false after telling why.
  bool write(GameRoot& root, const std::string& out, const std::string& name) {
    const std::string path = out + "/" + name + "_" + (root._isEnglish ? "en" : "ja") + ".png";
    return writePicture(screen, *renderer, *root.ui.stage, path);
  }

  std::shared_ptr<TtfText> font;
  SdlScreen screen;
  std::optional<SceneRenderer> renderer;
};

// A tool's whole run: the out folder from the arguments, the headless screen, then
// shots(language, dir, screen) in Japanese and in English. 2 for bad arguments, 1 when a
// picture could not be made.
template <class Shots>
int shootInBothLanguages(int argc, char** argv, Shots shots) {
  const auto dir = outDirOf(argc, argv);
  if (!dir) return 2;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ShotScreen view;
  if (!view.ok()) return 1;
  for (const char* language : {"ja-JP", "en-US"})
    if (!shots(language, *dir, view)) return 1;
  return 0;
}

}  // namespace pikorin::tools
