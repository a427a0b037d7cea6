/*
 * Formats moments and durations as text. The functions given a clock pass its device time through
 * localTimeOf and pick fields from the result; getSimpleDate does the same for a moment handed in.
 * getTimeToDate uses no calendar and splits a length of time by arithmetic.
 */
#include "core/text/date_format.h"

#include <cmath>
#include <ctime>

#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin {

namespace {

// Both tables are indexed by the same weekday value, so they must keep the same order, with Sunday
// at 0.
constexpr const char* kWeekdaysEn[] = {"Sun", "Mon", "Tue", "Wed", "Thr", "Fri", "Sat"};
constexpr const char* kWeekdaysJa[] = {"日", "月", "火", "水", "木", "金", "土"};

std::string num(int n) { return std::to_string(n); }
// Pads but does not cut, so years are reduced with % 100 before they come here.
std::string two(int n) { return addZero(n, 2); }

}  // namespace

std::string getDateStr(const Clock& clock, const std::string& sep1, const std::string& sep2, const std::string& sep3) {
  const LocalTime t = localTimeOf(clock.deviceMs());
  return two(t.year % 100) + sep1 + two(t.month) + sep2 + two(t.day) + sep3;
}

std::string getDateYMD(const Clock& clock, bool isEnglish) {
  const LocalTime t = localTimeOf(clock.deviceMs());
  if (isEnglish) return "20" + two(t.year % 100) + "/" + two(t.month) + "/" + two(t.day);
  return "20" + two(t.year % 100) + "年" + two(t.month) + "月" + two(t.day) + "日";
}

std::string getHourStr(const Clock& clock) { return getDateStr(clock) + " " + num(localTimeOf(clock.deviceMs()).hour); }

std::string getDateStr3(const Clock& clock, bool isEnglish, bool kanji) {
  const LocalTime t = localTimeOf(clock.deviceMs());
  if (!isEnglish && kanji)
    return num(t.month) + "月" + num(t.day) + "日(" + kWeekdaysJa[t.weekday] + ") " + num(t.hour) + "時" +
           num(t.minute) + "分" + num(t.second) + "秒";
  const char* weekday = isEnglish ? kWeekdaysEn[t.weekday] : kWeekdaysJa[t.weekday];
  return num(t.month) + "/" + num(t.day) + " (" + weekday + ") " + num(t.hour) + ":" + num(t.minute) + " " +
         num(t.second);
}

std::string getSimpleDate(double dateMs, bool withTime) {
  const LocalTime t = localTimeOf(dateMs);
  std::string out = num(t.year % 100) + "/" + num(t.month) + "/" + num(t.day);
  if (withTime) out += " " + num(t.hour) + ":" + num(t.minute);
  return out;
}

std::string getTimeToDate(double ms) {
  // Each unit is truncated from the full duration, then the larger units are taken off: 90061000
  // ms holds 1501 whole minutes, less 1440 for the day and 60 for the hour, leaving 1.
  const double days = std::trunc(ms / 86'400'000);
  const double hours = std::trunc(ms / 3'600'000) - 24 * days;
  const double minutes = std::trunc(ms / 60'000) - 24 * 60 * days - 60 * hours;
  const double seconds = std::trunc(ms / 1000) - 86'400 * days - 3600 * hours - 60 * minutes;
  const std::string s = numberToText(seconds);
  if (days != 0) return numberToText(days) + ":" + numberToText(hours) + ":" + numberToText(minutes) + ":" + s;
  if (hours != 0) return numberToText(hours) + ":" + numberToText(minutes) + ":" + s;
  if (minutes != 0) return numberToText(minutes) + ":" + s;
  return s;
}

std::string getTodayDayKey(const Clock& clock) {
  const LocalTime t = localTimeOf(clock.deviceMs());
  // The separator keeps 1_11 and 11_1 apart. getTodaysProgressAndStartScore compares this text
  // with the stored dateKey, so changing its form would make today's entries look like another
  // day's.
  return num(t.month) + "_" + num(t.day);
}

}  // namespace pikorin
