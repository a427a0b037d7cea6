/*
 * Loads a full page from the source tree, with a PNG and a JPEG picture, through the fake fetch,
 * and draws it in one go. Instead of comparing with a stored picture it counts or samples telling
 * colours, which leaves room for small differences in text drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "page_fixture.h"
#include "platform/web/html_page.h"

namespace pikorin {
namespace {

// The ranking-like page the loopback server serves, drawn inside the ranking screen's
// 640 x 653 rectangle; the picture is kept as build/web_ranking_page.png to be looked at.
TEST(RankingPage, RendersTheTestPageInsideTheRankingRectangle) {
  const std::string folder = std::string(PIKORIN_SOURCE_DIR) + "/tools/test_pages/";
  testing::FakeFetch fetch;
  for (const char* name : {"crown.png", "banner.jpg"})
    fetch.files[std::string("http://127.0.0.1:8080/") + name] = testing::readFile(folder + name);
  const Bytes html = testing::readFile(folder + "ranking.html");
  // Stops on a missing file, which would otherwise show up as puzzling colour failures further
  // down.
  ASSERT_FALSE(html.empty());
  TtfText text(findGameFont());
  HtmlPage page(text, fetch.hook());
  page.load(std::string(html.begin(), html.end()), "http://127.0.0.1:8080/ranking.html");
  page.layout(640, 653);
  EXPECT_EQ(page.title(), "ピコリン ランキング");
  EXPECT_GT(page.height(), 300);

  testing::Bitmap shot(640, 653);
  page.draw(shot.pixels(), 0);
  EXPECT_GT(shot.count({0xf5, 0xb4, 0x00, 255}), 100) << "the crown (PNG)";
  // JPEG does not keep colours exactly, so the banner is checked with bounds on one pixel rather
  // than by an exact count.
  const SDL_Color bannerTop = shot.at(30, 14);
  EXPECT_GT(bannerTop.r, 230) << "the banner (JPEG)";
  EXPECT_LT(bannerTop.g, 160);
  EXPECT_GT(shot.count({0xd0, 0x40, 0x2a, 255}), 100) << "the red scores";
  // Row 640 of 653 is close to the bottom edge, where the background shows.
  const SDL_Color below = shot.at(320, 640);
  EXPECT_EQ(below.r, 0xff);
  EXPECT_EQ(below.g, 0xf7) << "the body's colour fills the canvas below the content";

  // Without the variable the picture goes to the current folder.
  const char* dir = std::getenv("PIKORIN_BIN_DIR");
  EXPECT_TRUE(shot.savePng(std::string(dir ? dir : ".") + "/web_ranking_page.png"));
}

}  // namespace
}  // namespace pikorin
