// The resume bonus as a returning player meets it: the coins of the time away at the next start,
// paid twice with the shop's item, nothing for less than a minute or a clock set back, the start
// of the time away stored when the app is left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::SaveKeys;

constexpr double kMinute = 60'000;

// A first run with the keys written is left, the player stays away that long, and the game starts
// again (the server is out of reach: the device clock stands in for its time).
void comeBackAfter(BattleRun& run, double awayMs, const SaveKeys& keys = {}) {
  run.firstRun();
  for (const auto& [key, value] : keys) run.h->save.saveLocal(key, value);
  run.root().leave();
  run.h.clock.advance(awayMs);
  run.h.start();
  run.h.run(0.05);
}

double coins(BattleRun& run) { return run.h->save.loadLocal("coin").toNumber(); }

TEST(ResumeBonus, PaysOneEnemysGoldForEveryTenMinutesAway) {
  struct Case {
    const char* name;
    int stage;
    double awayMs;
    double coins;
    std::size_t clips;
  };
  // A second more than the round minutes: the start and the clock's whole seconds never meet exactly.
  const Case cases[] = {{"stage 1, half an hour", 1, 30 * kMinute + 1000, 15, 4},
                        {"a boss stage, an hour", 10, 60 * kMinute + 1000, 750, 6},
                        {"stage 1, a minute: half a coin rounds up", 1, kMinute + 1000, 1, 2},
                        {"stage 1, a day", 1, 24 * 60 * kMinute, 720, 16}};
  for (const Case& c : cases) {
    BattleRun run;
    comeBackAfter(run, c.awayMs, {{"stageNo", c.stage}});
    EXPECT_EQ(coins(run), c.coins) << c.name;
    // Nothing else has flown since the start: the pool has handed out exactly the bonus's clips.
    EXPECT_EQ(run.battle()._coinArrayIndex, c.clips) << c.name;
    EXPECT_NEAR(run.h->save.loadLocal("resumeStartTime").toNumber(), run.h.clock.deviceMs(), 100)
        << c.name << ": the next time away counts from now";
    run.h.run(1.1);
    EXPECT_TRUE(run.drew("復帰ボーナス\n+" + std::to_string(static_cast<int>(c.coins)) + "コイン")) << c.name;
    run.h.run(4);
    EXPECT_EQ(run.battle()._p->child<TextField>("coin_txt")->text(), std::to_string(static_cast<int>(c.coins)))
        << c.name << ": the last clip lands on the new balance";
  }
}

TEST(ResumeBonus, TheShopItemPaysASecondTimeOneAndAHalfSecondsLater) {
  BattleRun run;
  comeBackAfter(run, 30 * kMinute + 1000, {{"item_resume", 1}});
  EXPECT_EQ(coins(run), 15);
  run.h.run(1.4);
  EXPECT_EQ(coins(run), 15);
  EXPECT_FALSE(run.drew("Double!"));
  run.h.run(0.2);
  EXPECT_EQ(coins(run), 30);
  run.h.run(1.1);
  EXPECT_TRUE(run.drew("復帰ボーナス\nDouble!\n+15コイン"));
}

// Less than a minute pays nothing and keeps the start, so the minutes add up; a start that is
// missing or no number pays nothing and starts now.
TEST(ResumeBonus, NothingIsPaidForTooLittleTimeOrNoStart) {
  struct Case {
    const char* name;
    double awayMs;
    std::optional<Value> start;  // written over the stored start before the return
    bool startKept;
  };
  const Case cases[] = {{"59 seconds", 59'000, std::nullopt, true},
                        {"no start", 60 * kMinute, Value(), false},
                        {"a start that is no number", 60 * kMinute, Value("yesterday"), false},
                        {"a start of 0", 60 * kMinute, Value(0), false}};
  for (const Case& c : cases) {
    BattleRun run;
    run.firstRun();
    run.root().leave();
    if (c.start) run.h->save.saveLocal("resumeStartTime", *c.start);
    run.h->save.flushLocal();
    const Value before = run.h->save.loadLocal("resumeStartTime");
    run.h.clock.advance(c.awayMs);
    run.h.start();
    run.h.run(0.05);
    EXPECT_EQ(coins(run), 0) << c.name;
    if (c.startKept)
      EXPECT_EQ(run.h->save.loadLocal("resumeStartTime"), before) << c.name;
    else
      EXPECT_NEAR(run.h->save.loadLocal("resumeStartTime").toNumber(), run.h.clock.deviceMs(), 100) << c.name;
  }
}

// Leaving starts the time away: ten minutes of play and an immediate restart pay nothing.
TEST(ResumeBonus, TimePlayedIsNotPaidAfterLeaving) {
  BattleRun run;
  run.firstRun();
  run.h.frame(10 * kMinute);
  run.root().leave();
  run.h.start();
  run.h.run(0.05);
  EXPECT_EQ(coins(run), 0);
}

// A device clock more than 20 minutes behind the last server time is not trusted as the start.
TEST(ResumeBonus, LeavingWithALaggingClockStartsFromTheLastServerTime) {
  struct Case {
    double lagMinutes;
    bool serverTimeUsed;
  };
  for (const Case c : {Case{21, true}, Case{19, false}}) {
    BattleRun run;
    run.firstRun();
    const double serverSec = std::round((run.h.clock.deviceMs() + c.lagMinutes * kMinute) / 1000);
    run.h->save.saveLocal("lastServerTime", serverSec);
    run.root().leave();
    EXPECT_EQ(run.h->save.loadLocal("resumeStartTime").toNumber(),
              c.serverTimeUsed ? serverSec * 1000 : run.h.clock.deviceMs())
        << c.lagMinutes << " minutes behind";
  }
}

// The reminders name the value of their delay; a server time before the start (a clock set
// back) is worth nothing and leaves the start.
TEST(ResumeBonus, TheValueOfEightHoursAndOfAServerTimeBeforeTheStart) {
  BattleRun run;
  run.firstRun();
  EXPECT_EQ(run.battle().getResumeBonusValue(480), 240);
  const Value start = run.h->save.loadLocal("resumeStartTime");
  run.battle().getResumeBonus(start.toNumber() / 1000 - 3600);
  EXPECT_EQ(coins(run), 0);
  EXPECT_EQ(run.h->save.loadLocal("resumeStartTime"), start);
}

}  // namespace
}  // namespace pikorin
