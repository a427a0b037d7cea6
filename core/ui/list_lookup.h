#pragma once
// Looking records up in lists the way the game's loosely typed data expects.

#include <string_view>

#include "core/value.h"

namespace pikorin {

// Loose equality: equal texts, a number and a text that reads as the same number, a boolean as
// 0 or 1, null and absent alike; containers only by identity.
bool looseEquals(const Value& a, const Value& b);

// The first element of the list whose field equals the value (loosely), else null.
Value getArrayData(const Value& list, std::string_view field, const Value& value);

}  // namespace pikorin
