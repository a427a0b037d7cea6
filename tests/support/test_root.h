#pragma once
// A root over a temporary data folder, a hand-stepped clock and a seeded random source, that can
// be started again on the same folder as the next run of the app.

#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "support/test_dir.h"

namespace pikorin::testing {

class TestRoot {
 public:
  explicit TestRoot(std::string deviceLanguage = "en-US") : deviceLanguage_(std::move(deviceLanguage)) {}

  // Makes a new root on the same folder (the previous one is dropped without leaving).
  GameRoot& start();
  // Starts and runs the first frame, which boots.
  GameRoot& boot();
  GameRoot& root() { return *root_; }
  std::string savePath() const { return dir.file(std::string(GameRoot::_PACKAGE_NAME) + ".db"); }
  void setDeviceLanguage(std::string language) { deviceLanguage_ = std::move(language); }

  TempDir dir;
  ManualClock clock;
  SeededRandom random{12345};
  // The messages of the dialogs open on the root, bottom first.
  std::vector<std::string> dialogs() const;

 private:
  std::string deviceLanguage_;
  std::unique_ptr<GameRoot> root_;
};

}  // namespace pikorin::testing
