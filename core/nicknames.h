#pragma once
// The nicknames a new player's random user name is made from: 125 entries, 120 different (a few
// come twice or three times and so come up more often), each 1 to 13 characters.

#include <array>
#include <string_view>

namespace pikorin {

extern const std::array<std::string_view, 125> kNicknames;

}  // namespace pikorin
