#pragma once
// What the game benchmarks share: a data folder of their own, the heap they hold, and a game on
// its second start.

#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "platform/desktop_device.h"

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
// (and its name screen would hold the battle back).
struct LaterRunGame {
  explicit LaterRunGame(const std::string& language = "en-US") {
    {
      GameRoot first(services(language));
      first.frame();
      first.leave();
    }
    root = std::make_unique<GameRoot>(services(language));
    for (int f = 0; f < 10; ++f) {
      clock.advance(1000.0 / 60);
      root->frame();
    }
  }
  RootServices services(const std::string& language) {
    return {clock, random, Settings{}, dir.path, language, nullptr, desktopDeviceServices()};
  }

  TempFolder dir;
  ManualClock clock;
  SeededRandom random{1};
  std::unique_ptr<GameRoot> root;
};

}  // namespace pikorin::bench
