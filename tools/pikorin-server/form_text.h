#pragma once
// The fields of a query or form text ("a=1&b=x+y"), as the game's requests send them.

#include <string>
#include <utility>
#include <vector>

namespace pikorin::server {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Percent-decodes a query or form text ("+" is a space) into its fields, in order. A "%" not
// followed by two hex digits stays as it is.
Fields parseFormText(const std::string& text);

}  // namespace pikorin::server
