#pragma once
// A root on hand-stepped clocks: tests move time frame by frame.

#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "support/test_dir.h"

namespace pikorin::testing {

class RootFixture {
 public:
  explicit RootFixture(std::vector<double> randoms = {0.5}, std::string deviceLanguage = "ja-JP");

  // Advances the clocks by ms and runs one frame.
  void frame(double ms = 1000.0 / 60);
  // Runs frames of 1/60 s until at least seconds have passed.
  void run(double seconds);

  ManualClock clock;
  ScriptedRandom random;
  TempDir dir;
  std::unique_ptr<GameRoot> root;
};

}  // namespace pikorin::testing
