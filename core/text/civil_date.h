#pragma once
// Calendar dates from day numbers and back, for the Japan-time days of the rankings and the bets.

namespace pikorin {

struct CivilDate {
  long long year;
  int month, day;
};

// Whole days since 1970-01-01 to the date, and back (the proleptic Gregorian calendar).
CivilDate civilFromDays(long long days);
long long daysFromCivil(long long year, int month, int day);

}  // namespace pikorin
