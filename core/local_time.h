#pragma once
// The device's local date and time of a moment, in the time zone of the process (TZ).

namespace pikorin {

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0 to 999
  int weekday = 4;      // 0 Sunday
};

// ms: milliseconds since the Unix epoch, as Clock::deviceMs gives them. A moment far beyond any
// clock a device can show (or not a number) reads as the epoch.
LocalTime localTimeOf(double ms);

}  // namespace pikorin
