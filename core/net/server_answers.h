#pragma once
// Tests on texts the game server sends back.

#include <string>
#include <string_view>

namespace pikorin {

// True when the text is a server error page ("Internal Server Error" or "Service Temporarily
// Unavailable" anywhere in it).
bool isServerError(std::string_view text);
// The text without its first character when that is a byte-order mark (U+FEFF).
std::string remBOM(std::string_view text);

}  // namespace pikorin
