/*
 * Judges an address by its form alone, without resolving or fetching anything. Blanks and control
 * characters are ruled out first, then the scheme is read in lower case and compared, and web
 * schemes must also name a host.
 */
#include "core/net/openable_address.h"

#include <algorithm>
#include <string>

namespace pikorin {

namespace {

std::string lowerScheme(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(address.substr(0, colon));
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(scheme[0])) return {};
  for (char& c : scheme) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scheme;
}

}  // namespace

bool isOpenableAddress(std::string_view address) {
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative values and refused where
    // char is signed.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  if (!clean) return false;
  const std::string scheme = lowerScheme(address);
  if (scheme == "mailto") return true;
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = address.substr(scheme.size() + 1);
  return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
}

}  // namespace pikorin
