#pragma once
// The device's local calendar time of a moment of the device clock, in the machine's time zone.

namespace pikorin {

struct LocalTime {
  int year;    // 2016
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  int second;  // 0 to 59
  int millisecond;  // 0 to 999
};

// deviceMs: milliseconds since the Unix epoch, as Clock::deviceMs gives them.
LocalTime localTimeOf(double deviceMs);

}  // namespace pikorin
