/*
 * Turns the text of a ranking reply into lines, fields and places. A reply is cut by
 * splitReplyLines, and readRankerLine cuts each line at its tabs into a RankerLine, whose
 * accessors supply defaults for missing or unreadable fields. placeInEveryLine works on the lines
 * already cut and parses them one by one until the id matches.
 */
#include "ranking/ranker_line.h"

#include <charconv>

namespace pikorin {

namespace {

// The whole text as a whole number, after an optional sign; nothing else counts.
bool readInt(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a minus sign but no plus, so a plus is stepped over first.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return begin != end && ec == std::errc() && ptr == end;
}

}  // namespace

const std::string& RankerLine::field(std::size_t index) const {
  // Static, because the function returns a reference that must stay valid after the call.
  static const std::string kNone;
  return index < fields.size() ? fields[index] : kNone;
}

int RankerLine::frame() const {
  int n = 0;
  // The default is given again here because readInt may have written n before failing: "12a"
  // leaves 12 in it.
  return readInt(field(10), n) ? n : 0;
}

int RankerLine::bodyFrame() const {
  int n = 1;
  return readInt(field(11), n) ? n : 1;
}

RankerLine readRankerLine(std::string_view line) {
  RankerLine out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    out.fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

std::vector<std::string> splitReplyLines(std::string_view reply) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = reply.find('\n', start);
    lines.emplace_back(reply.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

bool isBlankRankerLine(std::string_view line) { return line.find_first_not_of(" \r\n") == std::string_view::npos; }

// Blank lines count, so a player on the third line after a blank second one is at place 3.
int placeInEveryLine(const std::vector<std::string>& lines, std::string_view uid) {
  if (uid.empty()) return 0;  // a blank line names no one
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (readRankerLine(lines[i]).uid() == uid) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace pikorin
