#pragma once
// Yesterday's event ranking as the game reads it: the log file named after the day, the player's
// line and the prize written at its end.

#include <optional>
#include <string>
#include <string_view>

#include "core/local_time.h"

namespace pikorin {

// Yesterday's day of the year counted from 0 for 1 January: −1 on 1 January itself. February
// counts 29 days in years divisible by 4.
int getYearTotalDate(const LocalTime& date);
// "26d71event.log": the two-digit year, "d", getYearTotalDate, of the server time (Unix seconds)
// in the device's time zone.
std::string getEventLogFileName(double serverSec);

// The prize at the end of a ranker line, "type:number" once blanks are dropped. whole is the whole
// part of a finite number of 0 or more; none for anything else, which pays nothing.
struct EventPrize {
  std::string type;
  std::string written;  // the number as the line writes it
  std::optional<double> whole;
};
EventPrize readEventPrize(std::string_view field);

// Whether a reply can be a ranking at all: a line with at least 4 tab-separated fields (an error
// page has none).
bool hasRankerLine(std::string_view reply);

// The player's place in the reply, counting only lines with something besides blanks, and the
// prize field of their line; rank 0 when the player is not listed.
struct EventPlace {
  int rank = 0;
  std::string prizeField;
};
EventPlace findEventPlace(std::string_view reply, std::string_view uid);

}  // namespace pikorin
