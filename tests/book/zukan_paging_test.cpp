// Turning the book's pages as a player does: the arrows, held arrows and sideways swipes, with
// the book wrapping round through its certificate page.
#include <gtest/gtest.h>

#include "book_fixture.h"

namespace pikorin {
namespace {

using testing::BookRun;

std::string pageText(int page, int pages) {
  return "<b><font color='#0000FF'>" + std::to_string(page) + "</font>/" + std::to_string(pages) + "ページ</b>";
}

TEST(BookPaging, BackFromTheFirstPageIsTheCertificateAndOnFromItIsTheFirst) {
  BookRun b;
  ASSERT_EQ(ZukanData::zukan_page_max, 116) << "115 static pages and the certificate, no generated page";
  b.tap(b.at("BtnL"));
  b.settle();
  EXPECT_EQ(b.book().pageIndex, 115);
  EXPECT_EQ(b.text("page_txt")->htmlText(), pageText(116, 116));
  EXPECT_TRUE(b.certificate()->visible);
  EXPECT_FALSE(b.panel()->getChildByName("per2_txt")->visible);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(b.slot(i)->visible) << "slot " << i;
  EXPECT_EQ(b.book().panel->x, 0);

  b.tap(b.at("BtnR"));
  b.settle();
  EXPECT_EQ(b.book().pageIndex, 0);
  EXPECT_EQ(b.text("page_txt")->htmlText(), pageText(1, 116));
  EXPECT_FALSE(b.certificate()->visible);
  EXPECT_TRUE(b.panel()->getChildByName("per2_txt")->visible);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(b.slot(i)->visible) << "slot " << i;
}

// Only the last two moves decide: more than 9 px either way turns, however the drag went before.
TEST(BookPaging, ASwipeTurnsByItsLastTwoMoves) {
  struct Case {
    std::vector<double> xs;  // the pointer's x after each move, from a press at 300
    int page;                // the page shown afterwards
  };
  const Case cases[] = {
      {{360, 420, 425, 429}, 0},    // 100 px of travel, the last two moves 9 px: back in place
      {{360, 420, 425, 430}, 115},  // the last two 10 px: the previous page
      {{304, 309}, 0},
      {{305, 310}, 115},            // however short the whole drag
      {{240, 180, 175, 171}, 0},
      {{240, 180, 175, 170}, 1},    // -10 px: the next page
  };
  for (const Case& c : cases) {
    BookRun b;
    const double y = 780;  // below the cards, on the page bar's row
    b.press({300, y});
    for (double x : c.xs) b.move({x, y});
    const double dragged = b.book().panel->x;
    EXPECT_EQ(dragged, c.xs.back() - 300) << "the page follows the pointer";
    b.release({c.xs.back(), y});
    b.settle();
    EXPECT_EQ(b.book().pageIndex, c.page) << "drag to " << c.xs.back();
    EXPECT_EQ(b.book().panel->x, 0) << "drag to " << c.xs.back();
  }
}

// A held arrow turns at once, after 0.8 s and then every 0.1 s; releasing or sliding off stops it.
TEST(BookPaging, AHeldArrowRepeatsUntilReleasedOrLeft) {
  struct Case {
    const char* end;  // how the hold ends at 1.05 s
    int pages;        // pages turned by 1.6 s
  };
  for (const Case c : {Case{"release", 4}, {"slide off", 4}}) {
    BookRun b;
    const Point arrow = b.at("BtnR");
    b.move(arrow);
    b.press(arrow);
    std::vector<double> turns = {0};
    int page = b.book().pageIndex;
    double t = 0;
    for (; t < 1.05; t += 0.01) {
      b.h.frame(10);
      if (b.book().pageIndex != page) turns.push_back(t + 0.01);
      page = b.book().pageIndex;
    }
    ASSERT_EQ(turns.size(), 4u) << c.end;
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i], 0.7 + 0.1 * i, 0.021) << c.end << " turn " << i;
    if (std::string(c.end) == "release") b.release(arrow);
    else b.move({arrow.x, arrow.y - 200});
    b.h.run(0.6);
    EXPECT_EQ(b.book().pageIndex, c.pages) << c.end;
  }
}

TEST(BookPaging, PressingAgainStartsANewChainAndTheOldOneStops) {
  BookRun b;
  const Point arrow = b.at("BtnR");
  b.press(arrow);
  b.h.run(0.5);
  b.release(arrow);
  b.press(arrow);  // 0.5 s in: the first chain's check at 0.8 s finds a newer press
  b.h.run(0.5);
  EXPECT_EQ(b.book().pageIndex, 2) << "no turn at the old chain's 0.8 s";
  b.h.run(0.35);
  EXPECT_EQ(b.book().pageIndex, 3) << "the new chain turns 0.8 s after its press";
  b.release(arrow);
}

}  // namespace
}  // namespace pikorin
