/*
 * Checks the date and duration texts against fixed moments, with the time zone set inside each
 * test that shows a local time, so the results do not depend on the machine. The same instant is
 * read in several zones to show that day, weekday and hour are local ones.
 */
#include "core/text/date_format.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

namespace pikorin {
namespace {

using testing::ScopedTimeZone;

// 5 March 2026, 05:07:09 UTC: 14:07:09 in Tokyo (Thursday), 00:07:09 in New York.
constexpr double kMarch5 = 1772687229000.0;

TEST(DateTexts, TokyoAfternoon) {
  // POSIX zone texts count the offset west of Greenwich, so -9 means nine hours ahead of UTC.
  ScopedTimeZone tz("JST-9");
  const ManualClock clock(kMarch5);
  EXPECT_EQ(getDateStr(clock), "260305");
  EXPECT_EQ(getDateStr(clock, "/", "/", "-"), "26/03/05-");
  EXPECT_EQ(getDateYMD(clock, false), "2026年03月05日");
  EXPECT_EQ(getDateYMD(clock, true), "2026/03/05");
  EXPECT_EQ(getHourStr(clock), "260305 14");
  EXPECT_EQ(getDateStr3(clock, true), "3/5 (Thr) 14:7 9");
  EXPECT_EQ(getDateStr3(clock, false), "3月5日(木) 14時7分9秒");
  EXPECT_EQ(getDateStr3(clock, false, false), "3/5 (木) 14:7 9");
  EXPECT_EQ(getSimpleDate(kMarch5), "26/3/5");
  EXPECT_EQ(getSimpleDate(kMarch5, true), "26/3/5 14:7");
  EXPECT_EQ(getTodayDayKey(clock), "3_5");
}

TEST(DateTexts, TheSameMomentIsStillTheDayBeforeInNewYork) {
  // Summer time starts on the second Sunday of March, the 8th in 2026, so the offset is still five
  // hours.
  ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
  const ManualClock clock(kMarch5 - 10 * 60 * 1000);  // 23:57:09 on 4 March, a Wednesday
  EXPECT_EQ(getDateStr(clock), "260304");
  EXPECT_EQ(getHourStr(clock), "260304 23");
  EXPECT_EQ(getDateStr3(clock, true), "3/4 (Wed) 23:57 9");
  EXPECT_EQ(getTodayDayKey(clock), "3_4");
}

TEST(DateTexts, YearEndAndMidnightInUtc) {
  ScopedTimeZone tz("UTC0");
  const ManualClock clock(1767225600000.0);  // 1 January 2026 00:00:00, a Thursday
  EXPECT_EQ(getDateStr(clock), "260101");
  EXPECT_EQ(getHourStr(clock), "260101 0");
  EXPECT_EQ(getDateStr3(clock, false), "1月1日(木) 0時0分0秒");
  // One millisecond before midnight stays in the old year: times are cut, not rounded.
  EXPECT_EQ(getSimpleDate(1767225600000.0 - 1, true), "25/12/31 23:59");
}

// Units below the first are shown even when 0, and part seconds are dropped: 59999 gives 59. The
// last row is 10^12 seconds, too many for 32 bits: 11574074 days and 6400 s, which is 1:46:40.
TEST(TimeToDate, StartsAtTheLargestNonZeroUnit) {
  struct Case {
    double ms;
    const char* out;
  } cases[] = {{90061000, "1:1:1:1"}, {3605000, "1:0:5"},        {59999, "59"}, {0, "0"}, {86400000, "1:0:0:0"},
               {60000, "1:0"},        {1e15, "11574074:1:46:40"}};
  for (const auto& c : cases) EXPECT_EQ(getTimeToDate(c.ms), c.out) << c.ms;
}

}  // namespace
}  // namespace pikorin
