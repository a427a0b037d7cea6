#pragma once
// Reading the server-time reply: a scrambled line of Unix seconds, then a save patch.

#include <optional>
#include <string>
#include <string_view>

namespace pikorin {

struct TimeReply {
  std::optional<double> serverSec;  // whole Unix seconds; none when the line reads as no time
  bool hasPatch = false;            // a "\n" followed by something
  std::string patch;                // everything after the first "\n"
};

// The first line (a trailing "\r" dropped) is unscrambled with key and read as a number taken to
// the nearest whole second (halves up); 0, a negative or a non-finite number is no time.
TimeReply readTimeReply(std::string_view text, std::string_view key);

}  // namespace pikorin
