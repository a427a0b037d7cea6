/*
 * Checks getTodaysProgressAndStartScore on stored stage entries. It sorts them highest first and
 * walks down from the best while they carry the wanted date; the first entry of another day gives
 * the start score, and the best stage minus it gives the progress.
 */
#include <gtest/gtest.h>

#include "core/local_save.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin {
namespace {

Value entry(const Value& stage, const char* dateKey) { return Value::record({{"stage", stage}, {"dateKey", dateKey}}); }

TEST(TodaysProgress, CountsFromTheBestStageDownToAnotherDay) {
  testing::RootHarness t{{.randoms = {0.5}}};
  // One stage is stored as text and must be ranked by its number. The walk passes 120 and 118 and
  // stops at 100, so the progress is 120 - 100 = 20.
  t.root().save.saveLocal("myScoreArray", Value::list({entry(100, "3_4"), entry("120", "3_5"), entry(118, "3_5")}));
  const auto r = getTodaysProgressAndStartScore(t.root().save, t.clock, "3_5");
  EXPECT_EQ(r.progress, 20);
  EXPECT_EQ(r.startScore, 100);
  // The stored list is now sorted, highest first.
  const List& sorted = t.root().save.loadLocal("myScoreArray").asList();
  EXPECT_EQ(sorted[0]["stage"].toNumber(), 120);
  EXPECT_EQ(sorted[2]["stage"].toNumber(), 100);
}

TEST(TodaysProgress, AllOfTodayCountsTheLowestStageToo) {
  testing::RootHarness t{{.randoms = {0.5}}};
  // With no earlier day to start from, the lowest stage is the start and counts too: 7 - 5 + 1 =
  // 3.
  t.root().save.saveLocal("myScoreArray", Value::list({entry(5, "3_5"), entry(7, "3_5"), entry(6, "3_5")}));
  const auto r = getTodaysProgressAndStartScore(t.root().save, t.clock, "3_5");
  EXPECT_EQ(r.progress, 3);
  EXPECT_EQ(r.startScore, 5);
}

TEST(TodaysProgress, BestOfAnotherDayGivesNoProgress) {
  testing::RootHarness t{{.randoms = {0.5}}};
  // The best entry is already of another day, so the walk ends at once and the start is that best
  // stage.
  t.root().save.saveLocal("myScoreArray", Value::list({entry(50, "3_4"), entry(40, "3_5")}));
  const auto r = getTodaysProgressAndStartScore(t.root().save, t.clock, "3_5");
  EXPECT_EQ(r.progress, 0);
  EXPECT_EQ(r.startScore, 50);
}

TEST(TodaysProgress, DefaultsToTodayOnTheDeviceClock) {
  // The date key follows local time. The instant set below is 05:07 UTC, which is still 4 March
  // further west, so the zone is pinned.
  testing::ScopedTimeZone tz("UTC0");
  testing::RootHarness t{{.randoms = {0.5}}};
  t.clock.setDeviceMs(1772687229000.0);  // 5 March 2026
  t.root().save.saveLocal("myScoreArray", Value::list({entry(9, "3_5"), entry(4, "3_4")}));
  const auto r = getTodaysProgressAndStartScore(t.root().save, t.clock);
  EXPECT_EQ(r.progress, 5);
  EXPECT_EQ(r.startScore, 4);
}

TEST(TodaysProgress, EmptyOrMissingListGivesNothing) {
  testing::RootHarness t{{.randoms = {0.5}}};
  auto r = getTodaysProgressAndStartScore(t.root().save, t.clock, "3_5");
  EXPECT_EQ(r.progress, 0);
  EXPECT_EQ(r.startScore, 0);
  t.root().save.saveLocal("myScoreArray", Value::list());
  r = getTodaysProgressAndStartScore(t.root().save, t.clock, "3_5");
  EXPECT_EQ(r.progress, 0);
}

}  // namespace
}  // namespace pikorin
