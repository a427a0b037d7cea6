#pragma once
// What the game benchmarks share: a data folder of their own, the heap they hold, and a game on
// its second start, drawn or not.

#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin::bench {

// Bytes the program holds from malloc, small blocks and mapped ones alike.
inline double heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// A data folder of its own, gone at the end.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pikorin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// A game on its second start with its battle built: the first run lays down the first values
// (and its name screen would hold the battle back), prepare writes the scene's keys over them.
// With a renderer, bitmaps are captured as in the window and draw() paints the frame in software
// at 640 x 960.
struct LaterRunOptions {
  std::string language = "en-US";
  bool renderer = false;
  std::function<void(LocalSave&)> prepare = {};
};

struct LaterRunGame {
  explicit LaterRunGame(const LaterRunOptions& options = {}) {
    if (options.renderer) {
      font = installGameFont();
      screen.emplace(Toolkit::W, Toolkit::H, true);
      renderer.emplace(*screen, font);
    }
    {
      GameRoot first(services(options.language));
      first.frame();
      if (options.prepare) options.prepare(first.save);
      first.leave();
    }
    root = std::make_unique<GameRoot>(services(options.language));
    for (int f = 0; f < 10; ++f) frame();
  }
  void frame() {
    clock.advance(1000.0 / 60);
    root->frame();
  }
  void draw() {
    drawFrame(*screen, *renderer, *root->ui.stage);
    screen->present();
  }

  std::shared_ptr<TtfText> font;
  std::optional<SdlScreen> screen;
  std::optional<SceneRenderer> renderer;
  TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;

 private:
  RootServices services(const std::string& language) {
    BitmapDrawer capture;
    if (renderer)
      capture = [this](const DisplayObject& source, BitmapData& into, double ox, double oy) {
        renderer->capture(source, into, ox, oy);
      };
    return {clock, random, Settings{}, dir.path, language, nullptr, desktopDeviceServices(), {}, capture};
  }
};

}  // namespace pikorin::bench
