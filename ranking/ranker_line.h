#pragma once
// The lines of an event ranking reply: one player a line, in rank order, fields split by tabs.
// Field 0 is the user name, 3 the player id, 9 today's stage, 10 the avatar frame and 11 its
// body frame. Each reader counts places its own way: see the helpers below.

#include <string>
#include <string_view>
#include <vector>

namespace pikorin {

struct RankerLine {
  std::vector<std::string> fields;

  // A field's text; "" past the end.
  const std::string& field(std::size_t index) const;
  const std::string& name() const { return field(0); }
  const std::string& uid() const { return field(3); }
  const std::string& score() const { return field(9); }
  // The avatar's art frame, 0 when it is no number; its body frame, 1 when empty or absent.
  int frame() const;
  int bodyFrame() const;
};

RankerLine readRankerLine(std::string_view line);
// The reply cut at every "\n"; a reply that ends in one gives an empty last line.
std::vector<std::string> splitReplyLines(std::string_view reply);
// A line that is empty once spaces, carriage returns and line feeds are trimmed from its ends.
bool isBlankRankerLine(std::string_view line);
// The place (index + 1) of the first line naming the player, counting every line, blank ones
// too; 0 when none does.
int placeInEveryLine(const std::vector<std::string>& lines, std::string_view uid);

}  // namespace pikorin
