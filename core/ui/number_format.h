#pragma once
// Writing numbers for the player.

#include <string>

namespace pikorin {

// The number's text with leading "0" until its integer part has `width` digits:
// (5, 2) "05", (12, 2) "12", (123, 2) "123", (5.5, 2) "05.5". Callers pass non-negative numbers.
std::string addZero(double number, int width);

}  // namespace pikorin
