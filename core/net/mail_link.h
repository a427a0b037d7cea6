#pragma once
// Building mailto: addresses.

#include <string>
#include <string_view>

namespace pikorin {

// "mailto:" + address + "?subject=" + subject + "&body=" + body, every part URL-encoded (the
// address keeps its "@"), so no field can add or change another.
std::string mailtoAddress(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace pikorin
