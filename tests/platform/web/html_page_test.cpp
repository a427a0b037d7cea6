/*
 * Runs the page engine on small HTML strings without a network or a window. A page is loaded with
 * its base address, laid out at a width and then measured, drawn into a memory bitmap or asked for
 * the link at a point. Pictures come from a fake fetch that answers at once or holds its answers
 * back, which lets the tests change or destroy a page while a picture is still on its way.
 */
#include "platform/web/html_page.h"

#include <gtest/gtest.h>

#include "core/ui/web_address.h"
#include "page_fixture.h"

namespace pikorin {
namespace {

using testing::Bitmap;
using testing::FakeFetch;

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 160, 0, 255};
// Relative addresses in the test pages resolve against this one, so img/red.png becomes
// /rank/img/red.png, the key under which the fixture stores it.
const std::string kBase = "http://127.0.0.1:8080/rank/list.html";

// With the margins at zero and fixed heights, the two links sit at rows 0 to 29 and 30 to 59. The
// hit tests rely on these positions.
const char* kRankPage = R"(<html><head><title>ランキング Top</title></head>
<body style="margin:0">
<p style="margin:0; height:30px"><a href="next.html?p=2">NEXT PAGE</a></p>
<p style="margin:0; height:30px"><a href="file:///etc/passwd">LOCAL FILE</a></p>
<table style="border-collapse:collapse; border:1px solid #888">
<tr><th>No.</th><th>Name</th><th>Icon</th></tr>
<tr><td><b>1</b></td><td style="color:#00a000">Green name</td><td><img src="img/red.png" width="40" height="40"></td></tr>
<tr><td>2</td><td>Hanako</td><td>-</td></tr>
<tr><td>3</td><td>たろう</td><td>-</td></tr>
<tr><td>4</td><td>Ken</td><td>-</td></tr>
<tr><td>5</td><td>さくら</td><td>-</td></tr>
</table>
<p>Rankings are updated every day at four in the morning.</p></body></html>)";

class HtmlPageTest : public ::testing::Test {
 protected:
  HtmlPageTest() : text(findGameFont()) {
    fetch.files["http://127.0.0.1:8080/rank/img/red.png"] = testing::solidPng(8, 8, kRed);
    fetch.files["http://127.0.0.1:8080/rank/img/tall.png"] = testing::solidPng(50, 60, kRed);
  }
  // The page uses the fixture's text and a hook that points at its fetch, so it must not outlive
  // the fixture. Loading comes before layout, and with an undeferred fetch the pictures have
  // already been answered by then.
  std::unique_ptr<HtmlPage> open(const char* html, int width = 640) {
    auto page = std::make_unique<HtmlPage>(text, fetch.hook());
    page->load(html, kBase);
    page->layout(width, 653);
    return page;
  }
  // The bitmap is 640 wide whatever width the page was laid out at, so the tests that draw keep
  // the default width.
  Bitmap drawn(WebPage& page, int height, int scrollY = 0) {
    Bitmap b(640, height);
    page.draw(b.pixels(), scrollY);
    return b;
  }

  TtfText text;
  FakeFetch fetch;
};

TEST_F(HtmlPageTest, ReadsTheTitleAndLaysOutEveryRow) {
  ASSERT_TRUE(text.ok());
  auto page = open(kRankPage);
  EXPECT_EQ(page->title(), "ランキング Top");
  EXPECT_EQ(page->address(), kBase);
  const int wide = page->height();
  // Two link lines of 30, a header row and five rows, one of them holding the 40-pixel image,
  // and a line of text.
  EXPECT_GT(wide, 60 + 40 + 6 * 16);
  EXPECT_LT(wide, 500);
  page->layout(90, 653);
  EXPECT_GT(page->height(), wide) << "a narrow page wraps its text onto more lines";
}

TEST_F(HtmlPageTest, DrawsTheImageAndColouredTextTheSameWayEveryTime) {
  auto page = open(kRankPage);
  const int h = page->height();
  Bitmap first = drawn(*page, h);
  // The 8 x 8 picture stretched to the 40 x 40 the page asks for, nothing else red.
  EXPECT_EQ(first.count(kRed), 40 * 40);
  // Counting matches colours exactly, so the blended edge pixels of the letters do not count and
  // the bound is kept low.
  EXPECT_GT(first.count(kGreen), 20) << "the green name";
  // A new bitmap is all zeros, so white in the last corner shows that drawing fills the background
  // too.
  EXPECT_EQ(first.at(639, h - 1).r, 255) << "the canvas is white";

  Bitmap again = drawn(*page, h);
  EXPECT_EQ(first.bytes, again.bytes);

  // A band drawn from a scroll offset is the same rows of the whole picture.
  Bitmap band = drawn(*page, 100, 50);
  for (int y = 0; y < 100; ++y)
    ASSERT_EQ(0, std::memcmp(&band.bytes[y * 640 * 4], &first.bytes[(y + 50) * 640 * 4], 640 * 4)) << y;
}

TEST_F(HtmlPageTest, HitTestGivesTheResolvedLinkAddress) {
  auto page = open(kRankPage);
  // The link's address replaces the last part of the base path and keeps its query.
  EXPECT_EQ(page->linkAt(10, 10), "http://127.0.0.1:8080/rank/next.html?p=2");
  EXPECT_TRUE(isAllowedPageLink(page->linkAt(10, 10), webAddressHost(kBase)));
  // The page reports the address as it was written, even a local file. Refusing it is left to
  // isAllowedPageLink, which the caller has to ask.
  EXPECT_EQ(page->linkAt(10, 40), "file:///etc/passwd");
  EXPECT_FALSE(isAllowedPageLink(page->linkAt(10, 40), webAddressHost(kBase)));
  EXPECT_EQ(page->linkAt(600, 10), "") << "beside the link, on the same line";
  EXPECT_EQ(page->linkAt(10, 100), "") << "in the table";
}

TEST_F(HtmlPageTest, LinksFollowTheDocumentsBase) {
  // The base is itself relative: /other/ takes its host and port from the page's address, and the
  // link then resolves against the result.
  auto page = open(R"(<html><head><base href="/other/"></head><body style="margin:0">
    <a href="x.html">X</a></body></html>)");
  EXPECT_EQ(page->linkAt(3, 5), "http://127.0.0.1:8080/other/x.html");
}

TEST_F(HtmlPageTest, AnImageArrivingLaterLaysThePageOutAgainAndAsksForARedraw) {
  fetch.deferred = true;
  const char* html = R"(<body style="margin:0"><p style="margin:0">Top</p>
    <img src="img/tall.png"><img src="file:///etc/hostname"><img src="data:image/png;base64,AAAA"></body>)";
  auto page = open(html);
  int changes = 0;
  // Set after loading, so the counter sees just what the late picture causes.
  page->setOnChange([&] { ++changes; });
  EXPECT_EQ(fetch.requested, std::vector<std::string>{"http://127.0.0.1:8080/rank/img/tall.png"})
      << "only http and https pictures are fetched";
  const int before = page->height();
  EXPECT_EQ(drawn(*page, 200).count(kRed), 0);

  fetch.deliverAll();
  EXPECT_EQ(changes, 1);
  // The picture is 60 high but shares its place with a line that already had some height, so the
  // page may grow by less than 60.
  EXPECT_GE(page->height(), before + 40);
  EXPECT_EQ(drawn(*page, 200).count(kRed), 50 * 60);
}

TEST_F(HtmlPageTest, AnImageOfAPageNoLongerShownIsDropped) {
  fetch.deferred = true;
  auto page = open(R"(<body><img src="img/red.png"></body>)");
  int changes = 0;
  page->setOnChange([&] { ++changes; });
  // The request for red.png is still waiting when the new page replaces the old one. Its answer
  // must neither call the change hook nor paint.
  page->load("<body>next page</body>", kBase);
  fetch.deliverAll();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(drawn(*page, 100).count(kRed), 0);

  page->load(R"(<body><img src="img/red.png"></body>)", kBase);
  // The fetch still holds the callback of the destroyed page, and the delivery below does call it,
  // so the callback has to notice by itself that its page is gone.
  page.reset();
  fetch.deliverAll();  // the page is gone: nothing to call, nothing to crash
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace pikorin
