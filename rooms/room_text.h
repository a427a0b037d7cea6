#pragma once
// Texts every member of a room must build alike from the same input.

#include <string>
#include <string_view>

namespace pikorin {

// ASCII letters and digits stay; every other UTF-8 byte becomes %XX (upper-case hex). Used for
// the password part of a room's group name and for the chat room id.
std::string escapeRoomText(std::string_view text);

}  // namespace pikorin
