#include "core/local_time.h"

#include <cmath>
#include <ctime>

namespace pikorin {

LocalTime localTimeOf(double deviceMs) {
  const double wholeSeconds = std::floor(deviceMs / 1000.0);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  int ms = static_cast<int>(deviceMs - wholeSeconds * 1000.0);
  if (ms > 999) ms = 999;  // rounding of huge clock values
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

}  // namespace pikorin
