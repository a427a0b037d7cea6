#include "core/local_time.h"

#include <cmath>
#include <ctime>

namespace pikorin {

LocalTime localTimeOf(double ms) {
  // Keep time_t and the tm year in range.
  constexpr double kLimitSec = 1e13;
  double sec = std::isfinite(ms) ? std::floor(ms / 1000) : 0;
  if (std::fabs(sec) > kLimitSec) sec = ms = 0;  // the millisecond below must fit an int too
  const auto t = static_cast<std::time_t>(sec);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  int milli = std::isfinite(ms) ? static_cast<int>(ms - sec * 1000.0) : 0;
  if (milli < 0 || milli > 999) milli = 0;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, milli, tm.tm_wday};
}

}  // namespace pikorin
