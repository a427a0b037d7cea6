#pragma once
// Writing numbers for the player.

#include <string>

#include "core/value.h"

namespace pikorin {

// The number's text with leading "0" until its integer part has `width` digits:
// (5, 2) "05", (12, 2) "12", (123, 2) "123", (5.5, 2) "05.5". Callers pass non-negative numbers.
std::string addZero(double number, int width);

// The number with digit grouping: "," between groups of three (1234567.5 "1,234,567.5"), or with
// useUnits in a Japanese run the units 万 億 兆 京 between groups of four, zero groups written out
// (100000000 "1億0000万0000"). A text is read as a number first; an absent value gives "NaN".
// Texts that are no plain digits ("NaN", "Infinity", exponent forms such as "1e+21") come back
// unchanged, since grouping inside them would only garble them.
std::string addComma(const Value& number, bool useUnits, bool isEnglish);

// The number with exactly `digits` decimals (0 to 100), rounded on the exact binary value with
// halves going up in magnitude: 3.125 "3.13", 1.005 "1.00" (it is stored just below 1.005),
// 2.5 with 0 digits "3". From 1e21 on, NaN and the infinities give the plain number text.
std::string toFixed(double number, int digits);

// The nearest whole number, halves going up: 2.5 gives 3, -2.5 gives -2; NaN and infinities stay.
double roundHalfUp(double number);

}  // namespace pikorin
