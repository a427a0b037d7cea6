// The web page view on its own: loading through the request layer, its events, link taps, drag
// scrolling and its picture, against the loopback server with the real page engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "view_fixture.h"

namespace pikorin {
namespace {

using testing::WebViewFixture;

// Runs a real view against the loopback server and checks the events it raises, the requests it
// causes and the pixels it shows. A load only starts in loadURL(); settle() then lets the replies
// be handled, so results are asserted after it. The touch tests begin with showLinkPage(), which
// leaves a loaded, attached view and an empty request log, and then feed pointer input to the
// stage. The picture test compares the view with directDraw(), which draws the same page without
// view or server. This rectangle covers stage rows 154 to 807, so page row 50 lies at stage row
// 204 while unscrolled.
constexpr WebViewRect kRankingRect{0, 154, 640, 653};

// Counts and remembers what the view reported.
struct Events {
  // One list for each kind of event, in order of arrival. Tests read both the number of entries
  // and the text that came with them.
  std::vector<std::string> complete, error, location;

  // The handlers capture this, so the recorder must stay at one address and outlive the last event
  // it is to receive.
  explicit Events(WebView& view) {
    view.on(WebViewEvent::Complete, [this](const std::string& d) { complete.push_back(d); });
    view.on(WebViewEvent::Error, [this](const std::string& d) { error.push_back(d); });
    view.on(WebViewEvent::LocationChange, [this](const std::string& d) { location.push_back(d); });
  }
};

class WebViewTest : public WebViewFixture {
 protected:
  // Loads the link page into the view, shown at the ranking rectangle.
  void showLinkPage() {
    // The page has to be on the server before loadURL() asks for it.
    serveLinkPage("links.html");
    view.attach(*root.ui.stage);
    view.setRect(kRankingRect);
    ASSERT_TRUE(view.loadURL(page("links.html")));
    settle();
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(view.title(), "Links");
    // With the log emptied here, a request seen later can only come from what the test does next.
    net.server->clearRequests();
  }
};

TEST_F(WebViewTest, LoadsAPageAndItsPicturesThroughTheServer) {
  Events events(view);
  ASSERT_TRUE(view.loadURL(page("ranking.html?app_ver=1")));
  EXPECT_EQ(view.title(), "") << "nothing shows before the page arrives";
  // The address changes as soon as the load is accepted, while the title waits for the page
  // itself.
  EXPECT_EQ(view.location(), page("ranking.html?app_ver=1"));
  settle();
  EXPECT_EQ(events.complete, std::vector<std::string>{page("ranking.html?app_ver=1")});
  EXPECT_TRUE(events.error.empty());
  EXPECT_EQ(view.title(), "ピコリン ランキング");
  const auto paths = requestedPaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0], "test_pages/ranking.html");
  EXPECT_EQ(net.server->requests()[0].queryField("r"), std::nullopt) << "page addresses are not decorated";
  // The pictures are searched for rather than indexed, because only the page's own place at the
  // front of the log is certain.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "test_pages/crown.png"), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), "test_pages/banner.jpg"), paths.end());
}

TEST_F(WebViewTest, AFailedDownloadIsAnErrorAndAnAddressThatCannotLoadIsRefused) {
  Events events(view);
  server::CannedReply cut;
  cut.body = testing::kLinkPage;
  // The request itself is acceptable, so loadURL() returns true and the failure can only show up
  // later, as an Error event.
  cut.dropConnection = true;
  net.server->scriptReply("test_pages/cut.html", cut);
  ASSERT_TRUE(view.loadURL(page("cut.html")));
  settle();
  EXPECT_TRUE(events.complete.empty());
  ASSERT_EQ(events.error.size(), 1u);
  EXPECT_FALSE(events.error[0].empty());

  net.server->clearRequests();
  // These are refused on the spot: the call returns false, nothing is sent, and the error count
  // stays at the one left by the broken download above.
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x.html", "javascript:alert(1)", ""})
    EXPECT_FALSE(view.loadURL(address)) << address;
  settle();
  EXPECT_TRUE(requestedPaths().empty());
  EXPECT_EQ(events.error.size(), 1u) << "a refused address raises no event";
}

TEST_F(WebViewTest, ALaterLoadDropsTheReplyOfAnEarlierOne) {
  Events events(view);
  // The earlier page is held until the server stops, so its reply comes after the later one's.
  serveLinkPage("slow.html", 600'000);
  ASSERT_TRUE(view.loadURL(page("slow.html")));
  ASSERT_TRUE(view.loadURL(page("ranking.html")));
  // Waits for the first Complete only, since the slow reply is still being held at this point.
  ASSERT_TRUE(net.runFramesUntil([&] { return !events.complete.empty(); }));
  net.server->stop();
  // Gives the late reply its chance to do harm: if it were not dropped, it would show as a second
  // event or a changed title.
  settle();
  EXPECT_EQ(events.complete, std::vector<std::string>{page("ranking.html")});
  EXPECT_EQ(view.title(), "ピコリン ランキング");
}

TEST_F(WebViewTest, TapsFollowOnlyLinksToTheServersOwnHost) {
  showLinkPage();
  Events events(view);
  const struct {
    const char* link;
    double pageY;
    bool followed;
  } cases[] = {
      {"other host", 250, false},
      {"local file", 150, false},
      {"no link", 400, false},
      {"the server's page", 50, true},
  };
  for (const auto& c : cases) {
    // The row's position is within the page; adding the view's top gives the stage point, for
    // example 154 + 250 = 404.
    tap({320, kRankingRect.y + c.pageY});
    settle();
    EXPECT_EQ(events.location.size(), c.followed ? 1u : 0u) << c.link;
    EXPECT_EQ(requestedPaths().empty(), !c.followed) << c.link;
  }
  ASSERT_EQ(events.location.size(), 1u);
  EXPECT_EQ(events.location[0], page("next.html?tab=week"));
  EXPECT_EQ(view.location(), page("next.html?tab=week"));
  EXPECT_EQ(events.complete, std::vector<std::string>{page("next.html?tab=week")})
      << "the followed link loads into the view";
}

TEST_F(WebViewTest, ADetachedViewOrOneWithoutARectangleTakesNoTaps) {
  showLinkPage();
  Events events(view);
  // The two conditions are tried one at a time: first attached without a rectangle, then with a
  // rectangle but detached. Both taps land on the link that the test above follows, so a tap that
  // got through would be noticed.
  view.setRect(std::nullopt);
  tap({320, kRankingRect.y + 50});
  view.setRect(kRankingRect);
  view.detach();
  tap({320, kRankingRect.y + 50});
  settle();
  EXPECT_TRUE(events.location.empty());
  EXPECT_TRUE(requestedPaths().empty());
}

TEST_F(WebViewTest, ADragScrollsThePageAndFliesOnAfterItIsLetGo) {
  showLinkPage();
  Events events(view);
  // Dragged up 20 points a frame for five frames.
  Point p{320, kRankingRect.y + 500};
  root.ui.stage->pointerDown(p);
  for (int i = 0; i < 5; ++i) {
    p.y -= 20;
    root.ui.stage->pointerMove(p);
    root.frame();
  }
  // Five moves of 20 points give exactly 100, so no part of the drag is lost to a threshold.
  EXPECT_EQ(view.scrollY(), 100);
  root.ui.stage->pointerUp(p);
  EXPECT_TRUE(events.location.empty()) << "a drag is no tap";

  int last = view.scrollY();
  root.frame();
  EXPECT_GT(view.scrollY(), last) << "the page flies on";
  for (int i = 0; i < 600; ++i) root.frame();
  last = view.scrollY();
  // The glide has to carry the page more than 20 points beyond where the finger left it.
  EXPECT_GT(last, 100 + 20);
  root.frame();
  EXPECT_EQ(view.scrollY(), last) << "and comes to rest";

  // A hard fling stops at the bottom of the page, and one the other way at the top.
  const int bottom = 3000 - static_cast<int>(kRankingRect.height);
  // The page is 3000 points tall, so the lowest scroll position is 3000 - 653 = 2347. The upward
  // fling comes first because the second one needs a scrolled page to bring back to 0.
  for (const double step : {-100.0, 100.0}) {
    // Six steps of 100 lead from 790 to 190 or from 160 to 760, which keeps the finger inside the
    // view all the way.
    p = {320, step < 0 ? 790.0 : 160.0};
    root.ui.stage->pointerDown(p);
    for (int i = 0; i < 6; ++i) {
      p.y += step;
      root.ui.stage->pointerMove(p);
      root.frame();
    }
    root.ui.stage->pointerUp(p);
    for (int i = 0; i < 600; ++i) root.frame();
    EXPECT_EQ(view.scrollY(), step < 0 ? bottom : 0);
  }
}

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, not an
// error.
std::string readTestPage(const std::string& name) {
  std::ifstream in(std::string(PIKORIN_SOURCE_DIR) + "/tools/test_pages/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The ranking page drawn straight by the page engine, with its pictures read from disk.
std::vector<std::uint8_t> directDraw(const std::string& address, int width, int height, int scrollY) {
  // The page's address up to and including its last slash; what follows it in a picture's address
  // is the file name on disk.
  const std::string base = address.substr(0, address.rfind('/') + 1);
  WebFetch fromDisk = [base](const std::string& image, std::function<void(std::optional<Bytes>)> done) {
    // rfind(base, 0) == 0 is a prefix test. A picture from elsewhere ends up as empty bytes, just
    // like a missing file, and both are passed on as a failed fetch.
    const std::string bytes = image.rfind(base, 0) == 0 ? readTestPage(image.substr(base.size())) : "";
    done(bytes.empty() ? std::nullopt : std::optional<Bytes>(Bytes(bytes.begin(), bytes.end())));
  };
  // The fetch answers before it returns, so load, layout and draw can follow each other without
  // running frames in between.
  auto page = htmlPageFactory(std::make_shared<TtfText>(findGameFont()))(fromDisk);
  page->load(readTestPage("ranking.html"), address);
  page->layout(width, height);
  BitmapData shot(width, height);
  page->draw({shot.pixels().data(), width, height, width * 4}, scrollY);
  return shot.pixels();
}

TEST_F(WebViewTest, ThePictureOnTheScreenIsTheEnginesDrawingOfThePage) {
  view.attach(*root.ui.stage);
  view.setRect(kRankingRect);
  ASSERT_TRUE(view.loadURL(page("ranking.html")));
  settle();
  const auto shown = shownPicture();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->width(), 640);
  ASSERT_EQ(shown->height(), 653);
  EXPECT_EQ(view.displayObject()->y, 154);
  // The pixels must match exactly, so both sides need the same page, size and scroll position.
  EXPECT_EQ(shown->pixels(), directDraw(page("ranking.html"), 640, 653, 0));

  // The copy for a bitmap is the same picture.
  BitmapData copy(640, 653);
  view.drawViewPortToBitmapData(copy);
  EXPECT_EQ(copy.pixels(), shown->pixels());

  // In a lower rectangle, scrolled, both show the same band of the page.
  view.setRect(WebViewRect{0, 154, 640, 300});
  // Both points lie inside the lowered rectangle, which ends at row 454.
  root.ui.stage->pointerDown({320, 400});
  root.ui.stage->pointerMove({320, 300});
  root.ui.stage->pointerUp({320, 300});
  root.frame();
  ASSERT_GT(view.scrollY(), 0);
  // The position is read back instead of being taken as 100, since the page may move on after the
  // release.
  const int scrolled = view.scrollY();
  EXPECT_EQ(shownPicture()->pixels(), directDraw(page("ranking.html"), 640, 300, scrolled));
  BitmapData copy2(640, 300);
  view.drawViewPortToBitmapData(copy2);
  EXPECT_EQ(copy2.pixels(), shownPicture()->pixels());
}

}  // namespace
}  // namespace pikorin
