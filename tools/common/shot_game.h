#pragma once
// A real game for the picture tools: its own temporary folder, a first run whose intro is
// answered, the keys of the scene written, then a later run on a hand-stepped clock. Captures go
// through the tool's renderer; a server address puts it online.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/scene_renderer.h"

namespace pikorin::tools {

using Keys = std::vector<std::pair<std::string, Value>>;

class ShotGame {
 public:
  ShotGame(const char* language, SceneRenderer& renderer, const Keys& keys, std::string serverBase = "")
      : language_(language), renderer_(renderer) {
    char pattern[] = "/tmp/pikorin_shots_XXXXXX";
    dir_ = mkdtemp(pattern);
    if (!serverBase.empty()) {
      settings_.serverBase = std::move(serverBase);
      online_ = true;
    }
    start();
    root_->ui.dialogs.keyDown(Key::Enter);  // the intro
    run(0.5);
    for (const auto& [key, value] : keys) root_->save.saveLocal(key, value);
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
  void tap(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    root_->ui.stage->pointerDown(p);
    root_->ui.stage->pointerUp(p);
    run(0.3);
  }

 private:
  void start() {
    root_.reset();
    root_ = std::make_unique<GameRoot>(RootServices{
        clock_, random_, settings_, dir_, language_, online_ ? std::make_unique<CurlTransport>() : nullptr,
        desktopDeviceServices(), {},
        [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
          renderer_.capture(source, into, ox, oy);
        }});
    run(0.1);
  }

  const char* language_;
  SceneRenderer& renderer_;
  Settings settings_;
  bool online_ = false;
  std::string dir_;
  ManualClock clock_{1'700'000'000'000.0};
  SeededRandom random_{7};
  std::unique_ptr<GameRoot> root_;
};

}  // namespace pikorin::tools
