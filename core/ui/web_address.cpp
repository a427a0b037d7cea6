/*
 * Splits an address into parts, puts it back together and resolves links in the style of RFC 3986.
 * Parsing never fails: text that fits no other part ends up in the path, so callers test the parts
 * they need. Resolving parses both addresses, picks each part from one or the other, cleans the
 * path of dot segments and joins the result as text. The host lookup and the link rule rest on the
 * same parser, so they agree on where the host begins and ends.
 */
#include "core/ui/web_address.h"

#include <algorithm>
#include <cctype>

namespace pikorin {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The character test also keeps a colon inside a relative path from being read as a scheme:
// "a/b:c" fails on the slash, so it stays a path.
bool isSchemeText(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

std::string_view trimmed(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// "." and ".." segments taken out of a path, as every browser does before requesting it.
std::string removeDotSegments(std::string_view in) {
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) {
      in.remove_prefix(3);
    } else if (in.starts_with("./")) {
      in.remove_prefix(2);
    } else if (in.starts_with("/./")) {
      in.remove_prefix(2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.starts_with("/../") || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      // Takes back the last segment written, slash included. With nothing written yet there is
      // nothing to take, so ".." cannot climb above the root: "/../c" gives "/c".
      const auto cut = out.rfind('/');
      out.erase(cut == std::string::npos ? 0 : cut);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      // The search starts at 1 so that a leading slash stays with its segment: "/b/c" yields "/b"
      // and leaves "/c". At least one character is consumed, so the loop ends.
      const auto next = in.find('/', 1);
      const auto segment = in.substr(0, next);
      out += segment;
      in.remove_prefix(segment.size());
    }
  }
  return out;
}

std::string mergePaths(const WebAddress& base, const std::string& refPath) {
  if (base.hasAuthority && base.path.empty()) return "/" + refPath;
  const auto cut = base.path.rfind('/');
  return cut == std::string::npos ? refPath : base.path.substr(0, cut + 1) + refPath;
}

}  // namespace

std::string WebAddress::text() const {
  std::string out;
  if (!scheme.empty()) out += scheme + ":";
  if (hasAuthority) out += "//" + authority;
  out += path;
  if (hasQuery) out += "?" + query;
  if (hasFragment) out += "#" + fragment;
  return out;
}

WebAddress parseWebAddress(std::string_view s) {
  WebAddress a;
  // The order of the cuts matters: the fragment goes first because it may contain "?", and both go
  // before the scheme and authority so that a ":" or "/" inside them is not taken for a delimiter.
  if (const auto hash = s.find('#'); hash != std::string_view::npos) {
    a.hasFragment = true;
    a.fragment = s.substr(hash + 1);
    s = s.substr(0, hash);
  }
  if (const auto q = s.find('?'); q != std::string_view::npos) {
    a.hasQuery = true;
    a.query = s.substr(q + 1);
    s = s.substr(0, q);
  }
  if (const auto colon = s.find(':'); colon != std::string_view::npos && isSchemeText(s.substr(0, colon))) {
    a.scheme = lower(s.substr(0, colon));
    s.remove_prefix(colon + 1);
  }
  if (s.starts_with("//")) {
    s.remove_prefix(2);
    const auto slash = std::min(s.find('/'), s.size());
    a.hasAuthority = true;
    a.authority = s.substr(0, slash);
    s.remove_prefix(slash);
  }
  a.path = s;
  return a;
}

std::string resolveWebAddress(std::string_view baseText, std::string_view referenceText) {
  const WebAddress base = parseWebAddress(baseText);
  const WebAddress ref = parseWebAddress(trimmed(referenceText));
  WebAddress t;
  if (!ref.scheme.empty()) {
    t = ref;
    t.path = removeDotSegments(ref.path);
  } else {
    t.scheme = base.scheme;
    if (ref.hasAuthority) {
      t.hasAuthority = true;
      t.authority = ref.authority;
      t.path = removeDotSegments(ref.path);
      t.hasQuery = ref.hasQuery;
      t.query = ref.query;
    } else {
      t.hasAuthority = base.hasAuthority;
      t.authority = base.authority;
      if (ref.path.empty()) {
        t.path = base.path;
        t.hasQuery = ref.hasQuery || base.hasQuery;
        t.query = ref.hasQuery ? ref.query : base.query;
      } else {
        // For base path "/a/b" and reference "../c" the merge gives "/a/../c", which comes out as
        // "/c".
        t.path = removeDotSegments(ref.path.starts_with('/') ? ref.path : mergePaths(base, ref.path));
        t.hasQuery = ref.hasQuery;
        t.query = ref.query;
      }
    }
    t.hasFragment = ref.hasFragment;
    t.fragment = ref.fragment;
  }
  return t.text();
}

std::string webAddressHost(std::string_view address) {
  const WebAddress a = parseWebAddress(address);
  std::string_view host = a.authority;
  // The last "@" ends the user name, so an earlier one counts as part of it. The colon is searched
  // for only after this, because "user:password" has one too.
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  // A bracketed IPv6 host has colons of its own, so it is cut at "]" and keeps its brackets;
  // without a closing one the host is empty.
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    host = close == std::string_view::npos ? std::string_view() : host.substr(0, close + 1);
  } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  return lower(host);
}

bool isAllowedPageLink(std::string_view address, std::string_view serverHost) {
  const WebAddress a = parseWebAddress(trimmed(address));
  if (a.scheme != "http" && a.scheme != "https") return false;
  const std::string host = webAddressHost(trimmed(address));
  // The empty test keeps an address without a host from matching an empty serverHost. serverHost
  // must come without a port, as the host compared with it has none.
  return !host.empty() && host == lower(serverHost);
}

}  // namespace pikorin
