// The root's ranking pages in the web view: opening, loading, closing, the rectangle rules, the
// dialogs' hide and restore, and the share screenshot's painter.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "support/dialog_helpers.h"
#include "view_fixture.h"

namespace pikorin {
namespace {

// Opens pages through the root as the game does and counts two results: completed loads and error
// dialogs. A test calls open, then settle to let the load finish, and compares the counts.
class RankingPages : public testing::WebViewFixture {
 protected:
  // The height of the page rectangle depends on whether this screen is visible, so the tests start
  // with it shown.
  RankingPages() { ranking->visible = true; }

  void open(const std::string& name, double th = 0) {
    root.web.showWebView(page(name), 154, [this] { ++loaded; }, th);
  }
  // Closed means that both callbacks are gone, the view is off the stage and it has no rectangle.
  // A view put back by a dialog's closing is attached, so this is false then even with no page
  // open.
  bool closed() const { return !root.web.disposeRanking && !root.web.addWebViewBmd && !view.attached() && !view.rect(); }

  const std::shared_ptr<Clip> ranking = root.ranking.rankingMc;
  int loaded = 0;
  // Network error dialogs opened since the last reset (none is ever closed here).
  int dialogs() const { return static_cast<int>(testing::openDialogTexts(root).size()) - dialogsAtReset; }
  void resetDialogs() { dialogsAtReset = static_cast<int>(testing::openDialogTexts(root).size()); }
  // Dialogs pile up on the screen, so a test with several cases counts from this mark instead of
  // from zero.
  int dialogsAtReset = 0;
};

TEST_F(RankingPages, APageShowsInTheRankingRectangleOnceItHasLoaded) {
  open("ranking.html");
  EXPECT_TRUE(view.attached());
  EXPECT_FALSE(view.rect()) << "nothing shows while the page loads";
  // The close and screenshot callbacks are set on opening, before the page arrives, so a page that
  // is still loading can be closed too.
  EXPECT_TRUE(root.web.disposeRanking);
  EXPECT_TRUE(root.web.addWebViewBmd);
  EXPECT_FALSE(root.web._isChangeWebView);
  EXPECT_EQ(loaded, 0);

  settle();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(dialogs(), 0);
  ASSERT_TRUE(view.rect());
  EXPECT_EQ(view.rect()->x, 0);
  EXPECT_EQ(view.rect()->y, 154);
  EXPECT_EQ(view.rect()->width, 640);
  EXPECT_EQ(view.rect()->height, 653);
  EXPECT_TRUE(shownPicture());
  const auto first = net.server->requests().at(0);
  EXPECT_EQ(first.path, "test_pages/ranking.html");
  EXPECT_EQ(first.queryField("app_ver"), root.device.getAppVersion());
}

TEST_F(RankingPages, TheRectangleFollowsTheScreenAndTheRankingScreen) {
  const struct {
    const char* name;
    bool rankingShown;
    double scaleX, scaleY, th;
    WebViewRect expected;
  } cases[] = {
      {"ranking screen shown", true, 1, 1, 0, {0, 154, 640, 653}},
      {"ranking screen hidden", false, 1, 1, 0, {0, 154, 640, 960 - 154 + 20}},
      {"extra height", true, 1, 1, 30, {0, 154, 640, 683}},
      {"scaled root, hidden", false, 1.5, 1.25, 10, {0, 154 * 1.25, 960, 960 * 1.25 - 154 * 1.25 + 20 + 10}},
  };
  // With the ranking screen shown the height is 653 plus the extra. Hidden, the page runs to the
  // bottom of the scaled screen: in the last case the top is 154 * 1.25 = 192.5 and the height is
  // 1200 - 192.5 + 20 + 10 = 1037.5, with a width of 640 * 1.5 = 960.
  for (const auto& c : cases) {
    // Set again for each case, because endRanking at the end of the loop hides the screen.
    ranking->visible = c.rankingShown;
    root.ui.rootMc->scaleX = c.scaleX;
    root.ui.rootMc->scaleY = c.scaleY;
    open("ranking.html", c.th);
    settle();
    ASSERT_TRUE(view.rect()) << c.name;
    EXPECT_DOUBLE_EQ(view.rect()->x, c.expected.x) << c.name;
    EXPECT_DOUBLE_EQ(view.rect()->y, c.expected.y) << c.name;
    EXPECT_DOUBLE_EQ(view.rect()->width, c.expected.width) << c.name;
    EXPECT_DOUBLE_EQ(view.rect()->height, c.expected.height) << c.name;
    root.web.endRanking();
  }
}

// A load can fail in three ways: a page that arrives normally but is titled as not found, an error
// status, and a connection dropped partway. They must end alike, with one dialog and no completion
// call.
TEST_F(RankingPages, AMissingPageOrAFailedLoadClosesThePageAndTellsThePlayer) {
  const struct {
    const char* name;
    std::function<void()> serve;
    std::string page;
  } cases[] = {
      {"a page titled 404 Not Found", [] {}, "404.html"},
      {"an error status with the server's 404 page",
       [this] {
         server::CannedReply missing;
         missing.status = 404;
         missing.body = "<html><head><title>404 Not Found</title></head><body>gone</body></html>";
         missing.contentType = "text/html";
         net.server->scriptReply("test_pages/gone.html", missing);
       },
       "gone.html"},
      {"a download cut short",
       [this] {
         server::CannedReply cut;
         cut.body = testing::kLinkPage;
         cut.dropConnection = true;
         net.server->scriptReply("test_pages/cut.html", cut);
       },
       "cut.html"},
  };
  for (const auto& c : cases) {
    resetDialogs();
    loaded = 0;
    // The scripted reply has to be in place before open sends the request.
    c.serve();
    open(c.page);
    settle();
    EXPECT_TRUE(closed()) << c.name;
    EXPECT_EQ(dialogs(), 1) << c.name;
    EXPECT_EQ(loaded, 0) << c.name;
    EXPECT_TRUE(ranking->visible) << c.name << ": the ranking screen stays open behind the dialog";
  }
}

TEST_F(RankingPages, AnAddressThatCannotLoadClosesThePageAndTellsThePlayer) {
  root.web.showWebView("file:///etc/passwd", 154, [this] { ++loaded; });
  // Checked before any frame runs: the refusal happens inside showWebView itself, and the server
  // is never asked.
  EXPECT_TRUE(closed());
  EXPECT_EQ(dialogs(), 1);
  settle();
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(net.server->requests().empty());
}

TEST_F(RankingPages, ALinkTappedInsideThePageLoadsIntoTheOpenView) {
  serveLinkPage("links.html");
  open("links.html");
  settle();
  ASSERT_EQ(loaded, 1);

  // The page starts at stage row 154, so this is page row 150, inside the second link's band of
  // 100 to 199. The tap must change nothing.
  tap({320, 154 + 150});  // the local file link
  settle();
  EXPECT_FALSE(root.web._isChangeWebView);
  EXPECT_EQ(loaded, 1);

  tap({320, 154 + 50});  // the server's page
  // The mark is set by the tap itself, before the new page has arrived.
  EXPECT_TRUE(root.web._isChangeWebView);
  settle();
  EXPECT_EQ(loaded, 2) << "each page loaded into the open view runs the completion call";
  EXPECT_EQ(view.location(), page("next.html?tab=week"));
  EXPECT_EQ(view.rect()->height, 653);

  open("ranking.html");
  EXPECT_FALSE(root.web._isChangeWebView) << "opening a page clears the mark";
}

TEST_F(RankingPages, APageThatArrivesAfterItWasClosedIsIgnored) {
  // The callback is given a value so that its clearing by endRanking can be seen.
  root.web.rankingCallBack = [] {};
  // The delay of 100 ms keeps the reply in flight while the page is closed.
  serveLinkPage("slow.html", 100);
  open("slow.html");
  root.web.endRanking();
  EXPECT_FALSE(ranking->visible);
  EXPECT_FALSE(root.web.rankingCallBack);
  settle();
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(dialogs(), 0);
  EXPECT_TRUE(closed());

  // A dialog's closing attaches the view again: with no page open it shows nothing.
  root.web.hideWebViewForDialog();
  root.web.restoreWebViewAfterDialog();
  root.frame();
  EXPECT_TRUE(view.attached());
  EXPECT_FALSE(shownPicture());
  EXPECT_EQ(loaded, 0);
}

TEST_F(RankingPages, EndRankingWithNoPageOpenStillHidesTheScreen) {
  // No page was opened here, yet endRanking must still hide the screen and drop its callback.
  root.web.rankingCallBack = [] {};
  root.web.endRanking();
  EXPECT_FALSE(ranking->visible);
  EXPECT_FALSE(root.web.rankingCallBack);
  // The intro's close put the empty view back on the screen, as any dialog's does: it stays
  // there showing nothing, with no page to close.
  EXPECT_FALSE(root.web.disposeRanking);
  EXPECT_FALSE(root.web.addWebViewBmd);
  EXPECT_FALSE(view.rect());
  EXPECT_FALSE(shownPicture());
}

TEST_F(RankingPages, EveryOpeningRunsItsCompletionCallOncePerLoad) {
  open("ranking.html");
  settle();
  root.web.endRanking();
  ranking->visible = true;
  open("ranking.html");
  settle();
  EXPECT_EQ(loaded, 2);
  // Opened again without closing: the old watches go with the old page.
  open("ranking.html");
  // If the watches of the second opening were still alive, this load would be counted twice and
  // give 4.
  settle();
  EXPECT_EQ(loaded, 3);
}

TEST_F(RankingPages, ADialogTakesTheViewOffTheScreenAndPutsItBack) {
  open("ranking.html");
  settle();
  // A copy, to compare with the rectangle the view has after it was taken off and put back.
  const auto rect = view.rect();
  root.web.hideWebViewForDialog();
  EXPECT_FALSE(view.attached());
  EXPECT_FALSE(shownPicture());
  root.web.restoreWebViewAfterDialog();
  root.frame();
  EXPECT_TRUE(view.attached());
  ASSERT_TRUE(view.rect());
  EXPECT_EQ(view.rect()->y, rect->y);
  EXPECT_TRUE(shownPicture());
  EXPECT_EQ(loaded, 1);
}

TEST_F(RankingPages, APageThatLoadsWhileADialogIsOpenShowsWhenTheDialogCloses) {
  open("ranking.html");
  // Taken off the screen while the load is still running. The load itself goes on and finishes
  // during settle, but its completion call is held back.
  root.web.hideWebViewForDialog();
  settle();
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(view.rect());
  root.web.restoreWebViewAfterDialog();
  // Restoring the view runs the held completion call at once, with no frame in between.
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(view.rect());
  root.web.hideWebViewForDialog();
  root.web.restoreWebViewAfterDialog();
  EXPECT_EQ(loaded, 1) << "only once";
}

TEST_F(RankingPages, TheShareScreenshotGetsThePageAtItsPlace) {
  open("ranking.html");
  settle();
  ASSERT_TRUE(root.web.addWebViewBmd);
  // A fresh bitmap is transparent, so an alpha of 0 shows that a row was left unpainted.
  BitmapData shot(640, 960);
  root.web.addWebViewBmd(shot);
  const auto shown = shownPicture();
  ASSERT_TRUE(shown);
  const std::size_t row = 640 * 4;
  // The page covers rows 154 to 806 (154 + 653 = 807), so 153 and 807 are its direct neighbours.
  // The first pixel of each row is sampled.
  for (int y : {0, 153, 807, 959})
    EXPECT_EQ(shot.pixels()[y * row + 3], 0) << "clear outside the page, row " << y;
  // The first, a middle and the last of the page's 653 rows are compared byte for byte, shifted
  // down by 154.
  for (int y : {0, 300, 652})
    EXPECT_TRUE(std::equal(shown->pixels().begin() + y * row, shown->pixels().begin() + (y + 1) * row,
                           shot.pixels().begin() + (154 + y) * row))
        << "page row " << y;

  // The page over a dark screen, kept to be looked at.
  BitmapData screen(640, 960);
  // Raising just the alpha turns the transparent bitmap into opaque black.
  for (std::size_t i = 0; i < screen.pixels().size(); i += 4) screen.pixels()[i + 3] = 255;
  root.web.addWebViewBmd(screen);
  // The surface uses the pixels of screen directly, so screen has to live until the surface is
  // freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(screen.pixels().data(), 640, 960, 32, 640 * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  const char* dir = std::getenv("PIKORIN_BIN_DIR");
  EXPECT_EQ(IMG_SavePNG(surface, (std::string(dir ? dir : ".") + "/web_view_ranking.png").c_str()), 0);
  SDL_FreeSurface(surface);

  root.web.endRanking();
  EXPECT_FALSE(root.web.addWebViewBmd) << "after the close the screenshot shows no page";
}

TEST(AppVersionAddress, AddsTheVersionOnce) {
  testing::RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};
  const std::string v = net.root().device.getAppVersion();
  const struct {
    std::string url, expected;
  } cases[] = {
      {"http://h/p.php", "http://h/p.php?app_ver=" + v},
      {"http://h/p.php?r=1", "http://h/p.php?r=1&app_ver=" + v},
      {"http://h/p.php?app_ver=0.9", "http://h/p.php?app_ver=0.9"},
  };
  // The version is joined with "?" when the address has no query and with "&" when it has one. An
  // app_ver already there is kept, even with another value such as 0.9.
  for (const auto& c : cases) EXPECT_EQ(net.root().web.getAppVerUrl(c.url), c.expected);
}

}  // namespace
}  // namespace pikorin
