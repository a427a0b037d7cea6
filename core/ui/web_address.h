#pragma once
// Addresses of web pages shown inside the game: resolving links against the page they sit on,
// and the rule for which links the page view may follow.

#include <string>
#include <string_view>

namespace pikorin {

// The parts of an absolute or relative address (RFC 3986); a part that is absent has its
// has* flag false, which is not the same as present and empty ("a?" has an empty query).
struct WebAddress {
  std::string scheme;  // lower case
  std::string authority;
  std::string path;
  std::string query;
  std::string fragment;
  bool hasAuthority = false;
  bool hasQuery = false;
  bool hasFragment = false;

  std::string text() const;
};

WebAddress parseWebAddress(std::string_view address);

// `reference` (an href or src, surrounding spaces ignored) made absolute against `base`, the
// address of the page it appears on. An empty reference gives the base without its fragment.
std::string resolveWebAddress(std::string_view base, std::string_view reference);

// The host of an absolute address in lower case, without user name or port; empty when the
// address has no host.
std::string webAddressHost(std::string_view address);

// Whether a link tapped inside a page may be opened in the view: only http and https addresses
// whose host is the game server's host (compared without case). Anything else opens nothing.
bool isAllowedPageLink(std::string_view address, std::string_view serverHost);

}  // namespace pikorin
