// The fresh start after a restore runs the game as it was started, without a scripted run's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process_restart.h"

namespace pikorin {
namespace {

TEST(ProcessRestart, DropsTheScriptedRunsOptionsWithTheirValues) {
  using Args = std::vector<std::string>;
  struct Case {
    Args given, kept;
  };
  for (const Case& c : std::vector<Case>{
           {{"--data-dir", "D", "--frames", "400"}, {"--data-dir", "D"}},
           {{"--replay", "r.txt", "--seed", "1", "--screenshot", "s.png"}, {"--seed", "1"}},
           {{"--record", "--frames", "--headless"}, {"--headless"}},
           {{"--settings", "--replay"}, {"--settings", "--replay"}},
       })
    EXPECT_EQ(restartArguments(c.given), c.kept);
}

}  // namespace
}  // namespace pikorin
