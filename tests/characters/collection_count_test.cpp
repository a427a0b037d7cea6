/*
 * Checks how the root's collection turns the counts stored under "chara" plus a frame number into
 * a number of collected characters and a percentage. A test builds a small table first, which
 * gives the total to divide by, then writes counts straight into the save and asks the collection
 * for its figures.
 */
#include <gtest/gtest.h>

#include "characters/zukan_data.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

// A small table: `pages` pages of six, frames 10, 11, ... in order.
std::vector<PageRef> smallTable(int characters) {
  std::vector<PageRef> pages;
  for (int i = 0; i < characters; ++i) {
    // A page opens at i = 0, 6, 12 and so on, so 8 characters make a full page and a second one
    // with two.
    if (i % 6 == 0) pages.push_back(std::make_shared<ZukanPage>());
    auto c = std::make_shared<CharaRecord>();
    c->frame = 10 + i;
    c->name = "c" + std::to_string(i);
    pages.back()->a->push_back(c);
  }
  return pages;
}

class CollectionCount : public ::testing::Test {
 protected:
  testing::RootHarness f{{.onDisk = false}};
  // The object is dropped at once, because the built table lives in static members of ZukanData.
  // With 0 art frames no pages are generated, so the total is exactly the number asked for.
  void table(int characters) { ZukanData(f.root().save, smallTable(characters), 0, false); }
};

TEST_F(CollectionCount, LoadCharaReadsTheStoredCount) {
  table(8);
  EXPECT_EQ(f.root().collection.loadChara(12), 0);
  f.root().save.saveLocal("chara11", 3);
  f.root().save.saveLocal("chara120", 5);  // a longer key with the same start is another character
  EXPECT_EQ(f.root().collection.loadChara(12), 0);
  EXPECT_EQ(f.root().collection.loadChara(11), 3);
  // A fraction is cut, not rounded: 2.9 reads as 2.
  f.root().save.saveLocal("chara13", 2.9);
  EXPECT_EQ(f.root().collection.loadChara(13), 2);
}

TEST_F(CollectionCount, OnlyCountsAboveZeroAreCollected) {
  table(8);
  f.root().save.saveLocal("chara10", 0);
  f.root().save.saveLocal("chara11", 1);
  f.root().save.saveLocal("chara12", 7);
  // Text that is no number counts as zero, which leaves only frames 11 and 12.
  f.root().save.saveLocal("chara13", "x");
  f.root().save.saveLocal("chara99", 4);  // no character has frame 99
  EXPECT_EQ(f.root().collection.getGetCharaCount(), 2);
}

TEST_F(CollectionCount, PercentageHasTheAskedDecimals) {
  struct Case {
    int characters, collected, decimals;
    // The last digit is rounded: 12.5 with no decimals gives "13", and 1 of 690 is 0.1449, so
    // "0.14".
    const char* expected;
  } cases[] = {
      {8, 0, 2, "0.00"},  {8, 1, 2, "12.50"},  {3, 2, 2, "66.67"}, {3, 1, 2, "33.33"}, {8, 8, 2, "100.00"},
      {8, 1, 0, "13"},    {8, 1, 1, "12.5"},   {3, 2, 4, "66.6667"}, {690, 69, 2, "10.00"}, {690, 1, 2, "0.14"},
  };
  for (const auto& c : cases) {
    // A new root for each case keeps the counts saved by one row out of the next.
    testing::RootHarness fresh{{.onDisk = false}};
    ZukanData(fresh.root().save, smallTable(c.characters), 0, false);
    for (int i = 0; i < c.collected; ++i) fresh.root().save.saveLocal("chara" + std::to_string(10 + i), 1);
    EXPECT_EQ(fresh.root().collection.getZukanPer(c.decimals), c.expected) << c.collected << "/" << c.characters;
  }
}

TEST_F(CollectionCount, PercentageLineShowsCountBetweenTheTwoBrackets) {
  table(8);
  f.root().save.saveLocal("chara14", 1);
  EXPECT_EQ(f.root().collection.getZukanPerTxt(),
            "<b><font color='#FF0000'>12.50</font>% (<font color='#FF0000'>1</font>/8）</b>");
}

TEST_F(CollectionCount, EmptyTableHasCollectedNothing) {
  table(0);
  // With no characters the total is zero, and the division must still end in a plain "0.00".
  EXPECT_EQ(f.root().collection.getZukanPer(), "0.00");
  EXPECT_EQ(f.root().collection.getGetCharaCount(), 0);
}

}  // namespace
}  // namespace pikorin
