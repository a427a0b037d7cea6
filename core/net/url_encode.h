#pragma once
// Percent-encoding of texts for addresses, forms and mail links (UTF-8 bytes one by one).

#include <string>
#include <string_view>

namespace pikorin {

// Encodes every byte but ASCII letters, digits and the characters in `keep`.
std::string percentEncode(std::string_view text, std::string_view keep);
// Query and form values: keeps only the unreserved - . _ ~.
std::string urlEncode(std::string_view text);
// Mail fields, as browsers encode a URI component: also keeps ! * ' ( ).
std::string uriComponentEncode(std::string_view text);

}  // namespace pikorin
