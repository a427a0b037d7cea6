// Which tween owns a property when a new one of the same property arrives while an older one runs
// or still waits: the old tween's elapsed and remaining time against the new one's delay decide
// whether the old one gives the property up (and its calls with it) or both run in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {
namespace {

// Steps of an eighth of a second add up exactly, so "ends just as the other starts" is exact.
constexpr double kStep = 0.125;

struct Added {
  const char* name;
  double delay;
  double time;
  double x;
};

struct TakeoverCase {
  const char* name;
  double oldDelay;  // the old tween moves x from 0 to 100 over 1 s after this delay
  double before;    // how long the old tween has run (delay included) when the new ones arrive
  std::vector<Added> added;
  std::vector<std::string> calls;  // every start and end call, with x at that moment
  double finalX;
};

void PrintTo(const TakeoverCase& c, std::ostream* os) { *os << c.name; }

class TweenTakeover : public ::testing::TestWithParam<TakeoverCase> {
 protected:
  void add(const char* name, double delay, double time, double x) {
    engine.add(clip, {{"x", x}, {"delay", delay}, {"time", time}, {"transition", "easeNone"},
                      {"onStart", [this, name] { calls.push_back(std::string(name) + " starts at " + std::to_string(int(clip->x))); }},
                      {"onComplete", [this, name] { calls.push_back(std::string(name) + " ends at " + std::to_string(int(clip->x))); }}});
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += kStep) engine.advance(kStep);
  }
  TweenEngine engine;
  std::shared_ptr<Clip> clip = std::make_shared<Clip>();
  std::vector<std::string> calls;
};

TEST_P(TweenTakeover, EndValueAndCallsFollowWhoOwnsTheProperty) {
  const TakeoverCase& c = GetParam();
  add("old", c.oldDelay, 1, 100);
  advance(c.before);
  for (const Added& a : c.added) add(a.name, a.delay, a.time, a.x);
  advance(4);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(clip->x, c.finalX);
  EXPECT_FALSE(engine.hasTweensOf(clip));
}

INSTANTIATE_TEST_SUITE_P(
    OldRunning, TweenTakeover,
    ::testing::Values(
        TakeoverCase{"NewAtOnceTakesOver", 0, 0.5, {{"new", 0, 0.5, -20}},
                     {"old starts at 0", "new starts at 50", "new ends at -20"}, -20},
        TakeoverCase{"NewStartingInsideTheRemainingTimeTakesOver", 0, 0.5, {{"new", 0.375, 0.5, -20}},
                     {"old starts at 0", "new starts at 50", "new ends at -20"}, -20},
        TakeoverCase{"NewStartingJustAsTheOldEndsFollowsIt", 0, 0.5, {{"new", 0.5, 0.5, -20}},
                     {"old starts at 0", "old ends at 100", "new starts at 100", "new ends at -20"}, -20},
        TakeoverCase{"LessRemainingTimeLetsAShorterDelayFollow", 0, 0.75, {{"new", 0.25, 0.5, -20}},
                     {"old starts at 0", "old ends at 100", "new starts at 100", "new ends at -20"}, -20},
        TakeoverCase{"LessRemainingTimeStillTakenOverInsideIt", 0, 0.75, {{"new", 0.125, 0.5, -20}},
                     {"old starts at 0", "new starts at 75", "new ends at -20"}, -20},
        TakeoverCase{"ZeroLengthNewSetsAtOnceAndStopsTheOld", 0, 0.5, {{"new", 0, 0, -20}},
                     {"old starts at 0", "new starts at 50", "new ends at -20"}, -20},
        TakeoverCase{"ChainAddedMidFlightRunsAfterTheOld", 0, 0.5, {{"a", 0.5, 0.5, -20}, {"b", 1, 0.5, 60}},
                     {"old starts at 0", "old ends at 100", "a starts at 100", "a ends at -20", "b starts at -20", "b ends at 60"}, 60},
        TakeoverCase{"ChainWhoseFirstLinkOverlapsTakesOverAndStillRunsInTurn", 0, 0.5,
                     {{"a", 0.25, 0.5, -20}, {"b", 0.75, 0.5, 60}},
                     {"old starts at 0", "a starts at 50", "a ends at -20", "b starts at -20", "b ends at 60"}, 60}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OldInItsDelay, TweenTakeover,
    ::testing::Values(
        // The old tween waits 1 s and has waited 0.5 s: it runs from 0.5 s to 1.5 s from now.
        TakeoverCase{"NewEndingBeforeTheOldStartsLetsItRunAfter", 1, 0.5, {{"new", 0, 0.375, -20}},
                     {"new starts at 0", "new ends at -20", "old starts at -20", "old ends at 100"}, 100},
        TakeoverCase{"NewReachingIntoTheOldsTimeDropsItUnstarted", 1, 0.5, {{"new", 0, 0.75, -20}},
                     {"new starts at 0", "new ends at -20"}, -20},
        TakeoverCase{"NewStartingInsideTheOldsTimeDropsIt", 1, 0.5, {{"new", 1.25, 0.5, -20}},
                     {"new starts at 0", "new ends at -20"}, -20},
        TakeoverCase{"NewStartingJustAsTheOldEndsFollowsIt", 1, 0.5, {{"new", 1.5, 0.5, -20}},
                     {"old starts at 0", "old ends at 100", "new starts at 100", "new ends at -20"}, -20},
        TakeoverCase{"ZeroLengthNewLeavesTheWaitingOldAlone", 1, 0.5, {{"new", 0, 0, -20}},
                     {"new starts at 0", "new ends at -20", "old starts at -20", "old ends at 100"}, 100},
        TakeoverCase{"ChainAddedMidDelayRunsAroundTheOld", 1, 0.5, {{"a", 0, 0.375, -20}, {"b", 1.5, 0.5, 60}},
                     {"a starts at 0", "a ends at -20", "old starts at -20", "old ends at 100", "b starts at 100", "b ends at 60"}, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Two sets of the same moment (no duration): the later replaces the earlier, which never runs.
TEST_F(TweenTakeover, ASetAtTheSameMomentReplacesTheEarlierSet) {
  add("old", 1, 0, 100);
  advance(0.5);
  add("new", 0.5, 0, -20);
  advance(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"new starts at 0", "new ends at -20"}));
  EXPECT_EQ(clip->x, -20);
}

}  // namespace
}  // namespace pikorin
