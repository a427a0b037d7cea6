#pragma once
// Dates, clock hours and durations for the player and the server, in the device's local time.

#include <string>

#include "core/clock.h"
#include "core/local_time.h"

namespace pikorin {

// Two-digit year, month and day, zero-padded, each followed by its separator: "260305".
std::string getDateStr(const Clock& clock, const std::string& sep1 = "", const std::string& sep2 = "",
                       const std::string& sep3 = "");
// "2026年03月05日", in English "2026/03/05".
std::string getDateYMD(const Clock& clock, bool isEnglish);
// The key of one clock hour: getDateStr, a space and the unpadded hour: "260305 14".
std::string getHourStr(const Clock& clock);
// Month/day (weekday) hour:minute second, unpadded: "3/5 (Thr) 14:7 9"; in Japanese with kanji
// "3月5日(木) 14時7分9秒", without kanji "3/5 (木) 14:7 9".
std::string getDateStr3(const Clock& clock, bool isEnglish, bool kanji = true);
// The given moment as "26/3/5", with the time flag "26/3/5 14:7"; nothing padded.
std::string getSimpleDate(double dateMs, bool withTime = false);
// A duration from its largest non-zero unit among days, hours and minutes: 90061000 "1:1:1:1",
// 3605000 "1:0:5", 59999 "59".
std::string getTimeToDate(double ms);
// Today's local month and day joined by "_", unpadded ("3_5"): the day key of the score list.
std::string getTodayDayKey(const Clock& clock);

}  // namespace pikorin
