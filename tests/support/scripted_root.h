#pragma once
// A root with a hand-stepped clock, scripted random numbers and a fresh data folder.

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "support/offline_transport.h"
#include "support/test_dir.h"

namespace pikorin::testing {

struct ScriptedRoot {
  explicit ScriptedRoot(std::vector<double> randoms = {0.5}, std::string language = "ja-JP")
      : random(std::move(randoms)), root({clock, random, Settings{}, dir.path(), std::move(language)}) {
    root._http = std::make_unique<OfflineTransport>();
  }
  ManualClock clock;
  ScriptedRandom random;
  TempDir dir;
  GameRoot root;
};

}  // namespace pikorin::testing
