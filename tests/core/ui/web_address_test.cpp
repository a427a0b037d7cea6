/*
 * Checks three text functions on web addresses with tables of input and expected output: resolving
 * a reference against a page, reading the host, and deciding whether a page link may be opened.
 */
#include "core/ui/web_address.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

TEST(WebAddress, ResolvesReferencesAgainstThePage) {
  // The base has a port, a folder, a query and a fragment, so each case shows which parts survive.
  // A bare query keeps the path, an empty reference keeps the query but drops the fragment, and
  // surplus ".." steps stop at the root.
  const char* base = "http://game.example:8080/rank/list.html?tab=all#top";
  struct Case {
    const char* reference;
    const char* resolved;
  } cases[] = {
      {"week.html", "http://game.example:8080/rank/week.html"},
      {"list.html?tab=week", "http://game.example:8080/rank/list.html?tab=week"},
      {"?tab=friend", "http://game.example:8080/rank/list.html?tab=friend"},
      {"#me", "http://game.example:8080/rank/list.html?tab=all#me"},
      {"", "http://game.example:8080/rank/list.html?tab=all"},
      {"/help/", "http://game.example:8080/help/"},
      {"../img/crown.png", "http://game.example:8080/img/crown.png"},
      {"../../../x", "http://game.example:8080/x"},
      {"./a/./b/../c", "http://game.example:8080/rank/a/c"},
      {"//cdn.example/p.png", "http://cdn.example/p.png"},
      {"HTTPS://Other.example/a/../b", "https://Other.example/b"},
      {"  week.html\n", "http://game.example:8080/rank/week.html"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"javascript:alert(1)", "javascript:alert(1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveWebAddress(base, c.reference), c.resolved) << c.reference;
  // A base without a path still needs a slash between host and file name.
  EXPECT_EQ(resolveWebAddress("http://game.example", "a.html"), "http://game.example/a.html");
}

// The host comes back in lower case, and an IPv6 host keeps its brackets. An address that names no
// host gives empty text.
TEST(WebAddress, HostLeavesOutUserPortAndCase) {
  EXPECT_EQ(webAddressHost("http://Game.Example:8080/x"), "game.example");
  EXPECT_EQ(webAddressHost("https://user:pw@game.example/x"), "game.example");
  EXPECT_EQ(webAddressHost("http://[::1]:8080/"), "[::1]");
  EXPECT_EQ(webAddressHost("/relative/path"), "");
  EXPECT_EQ(webAddressHost("file:///etc/passwd"), "");
}

// Links inside a page may only lead to the game server's own pages over http or https.
TEST(WebAddress, PageLinksOnlyOpenTheGameServersHttpPages) {
  // Scheme and host must both match. The host is compared whole, so a longer name that begins with
  // it fails, and text before an @ is user data, not the host. Ports and letter case do not
  // matter.
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {
      {"http://game.example/rank.html", true},
      {"https://game.example:8443/rank.html?tab=week", true},
      {"HTTP://GAME.EXAMPLE/rank.html", true},
      {"file:///etc/passwd", false},
      {"file://game.example/etc/passwd", false},
      {"javascript:location='http://game.example/'", false},
      {"mailto:support@game.example", false},
      {"ftp://game.example/", false},
      {"https://example.com/", false},
      {"http://game.example.evil.example/", false},
      {"http://game.example@evil.example/", false},
      {"http:game.example/rank.html", false},
      {"/rank.html", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isAllowedPageLink(c.address, "game.example"), c.allowed) << c.address;
}

}  // namespace
}  // namespace pikorin
