#include "core/local_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace pikorin {
namespace {

// A server time is outside input and may name any moment; one beyond every clock must read as the
// epoch without an out-of-range conversion (the sanitizer build traps on one).
TEST(LocalTime, MomentsBeyondAnyClockReadAsTheEpoch) {
  const LocalTime epoch = localTimeOf(0);
  for (const double ms : {1e23, -1e23, 1.0000001e16, std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    const LocalTime t = localTimeOf(ms);
    EXPECT_EQ(t.year, epoch.year) << ms;
    EXPECT_EQ(t.day, epoch.day) << ms;
    EXPECT_EQ(t.hour, epoch.hour) << ms;
    EXPECT_EQ(t.millisecond, 0) << ms;
  }
  EXPECT_EQ(localTimeOf(1'483'315'503'004.0).millisecond, 4);
}

}  // namespace
}  // namespace pikorin
