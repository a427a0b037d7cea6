#pragma once
// A headless root for the character tests.

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"

namespace pikorin::testing {

struct RootFixture {
  ManualClock clock;
  SeededRandom random{7};
  GameRoot root{RootServices{clock, random, Settings{}, "", "ja-JP"}};
};

}  // namespace pikorin::testing
