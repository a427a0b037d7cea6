#pragma once
// Numbers to text and back, the way the game's texts and saved values expect: never locale
// dependent, the shortest text that reads back to the same double.

#include <cstdint>
#include <string>
#include <string_view>

namespace pikorin {

// 3 -> "3", 0.1 -> "0.1", 1.5e21 -> "1.5e+21", 1e-7 -> "1e-7", NaN -> "NaN", -inf -> "-Infinity".
std::string numberToText(double n);

// A numeric literal with surrounding white space: decimal with optional fraction and exponent,
// 0x/0o/0b integers, "Infinity" with a sign; blank reads as 0, anything else as NaN.
double textToNumber(std::string_view text);

// Cuts the fraction toward zero and wraps into the signed 32-bit range; NaN and infinities give 0.
std::int32_t toInt32(double n);

}  // namespace pikorin
