#pragma once
// Which addresses the game hands to the system: http, https and mailto only. file:, javascript:
// and other schemes could open local files or run code.

#include <string_view>

namespace pikorin {

// True for an http://, https:// (with a host) or mailto: address without spaces or control characters.
bool isOpenableAddress(std::string_view address);

}  // namespace pikorin
