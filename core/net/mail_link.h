#pragma once
// Building mailto: addresses.

#include <string>
#include <string_view>

namespace pikorin {

// Percent-encodes every byte but letters, digits and - _ . ! ~ * ' ( ) (UTF-8 bytes one by one).
std::string urlEncode(std::string_view text);
// "mailto:" + address + "?subject=" + subject + "&body=" + body, every part URL-encoded (the
// address keeps its "@"), so no field can add or change another.
std::string mailtoAddress(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace pikorin
