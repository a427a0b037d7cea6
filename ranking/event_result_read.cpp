// Reading yesterday's event ranking: the file name of the day, the player's place and the prize.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ranking/event_result.h"

namespace pikorin {

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

// The parts are views into text, so they must not outlive it. Empty parts are kept, which holds
// field positions steady, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(sep, start)) != std::string_view::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The text without spaces, tabs, line ends and full-width spaces.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The full-width space takes several bytes, so it is compared as a whole sequence. The skip is
    // one byte short of its length because the loop's own ++i adds the last.
    if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size() - 1;
      continue;
    }
    const char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

}  // namespace

int getYearTotalDate(const LocalTime& date) {
  const int february = date.year % 4 == 0 ? 29 : 28;
  const int monthDays[] = {31, february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // One day comes off to count from 0 and one more to reach yesterday. For 1 March 2024 this
  // starts at -1, and adding 31 and 29 gives 59, the index of 29 February.
  int days = date.day - 2;
  for (int m = 1; m < date.month; ++m) days += monthDays[m - 1];
  return days;
}

std::string getEventLogFileName(double serverSec) {
  // localTimeOf is given milliseconds, hence the factor of 1000.
  const LocalTime date = localTimeOf(serverSec * 1000);
  return std::to_string(date.year).substr(2) + "d" + std::to_string(getYearTotalDate(date)) + "event.log";
}

EventPrize readEventPrize(std::string_view field) {
  const std::string packed = withoutBlanks(field);
  const std::size_t colon = packed.find(':');
  EventPrize prize;
  // Without a colon the whole text becomes the type, and the number stays empty.
  prize.type = packed.substr(0, colon);
  if (colon == std::string::npos) return prize;
  prize.written = packed.substr(colon + 1);
  if (prize.written.empty()) return prize;
  char* end = nullptr;
  const double n = std::strtod(prize.written.c_str(), &end);
  // The number must use up the whole text: "2.7" gives 2, while "3x" gives none. strtod also
  // accepts "inf" and "nan", which isfinite turns away.
  if (end == prize.written.c_str() + prize.written.size() && std::isfinite(n) && n >= 0) prize.whole = std::floor(n);
  return prize;
}

bool hasRankerLine(std::string_view reply) {
  for (std::string_view line : split(reply, '\n'))
    if (split(line, '\t').size() >= 4) return true;
  return false;
}

EventPlace findEventPlace(std::string_view reply, std::string_view uid) {
  int rank = 0;
  for (std::string_view line : split(reply, '\n')) {
    if (withoutBlanks(line).empty()) continue;
    // Blank lines were skipped above, so a player on the third line after a blank second one has
    // rank 2. The first line with the id wins, and its last field is the prize.
    ++rank;
    const auto fields = split(line, '\t');
    if (fields.size() > 3 && fields[3] == uid) return {rank, std::string(fields.back())};
  }
  return {};
}

}  // namespace pikorin
