/*
 * Checks the friend rules as plain calculations, with no battle running: what a level costs and
 * adds, how many levels a sum of coins buys, and the texts of a list row. Each test walks a table
 * of cases. The buying rule takes its clock as a function, so time passes only as a case decides.
 */
#include "battle/friend_rules.h"

#include <gtest/gtest.h>

namespace pikorin::rules {
namespace {

TEST(FriendRules, PricesAndWhatALevelAdds) {
  struct Case {
    double lv;
    int id;
    double price, diffPow, dps;
  } cases[] = {
      {0, 2, 151, 2.33, -0.33},     // hiring friend 2: pow(1, 2) = 6 per 3 s
      {1, 1, 159, 1.33, 0.33},      // pow(1, 1) = 1 to pow(2, 1) = 5
      {2, 1, 322, 2, 1.67},         // to pow(3, 1) = 11
      {3, 1, 543, 2.67, 3.67},      // to pow(4, 1) = 19
      {4, 1, 822, 3.33, 6.33},      // what the fourth level left behind
      {1, 33, 767'084, 1'471, 1'470},  // pow(1, 33) = 4410, pow(2, 33) = 8823
  };
  for (const Case& c : cases) {
    EXPECT_EQ(friendPrice(c.lv, c.id), c.price) << c.lv << " " << c.id;
    EXPECT_EQ(friendDiffPow(c.lv, c.id), c.diffPow) << c.lv << " " << c.id;
    EXPECT_EQ(friendDps(c.lv, c.id), c.dps) << c.lv << " " << c.id;
  }
}

TEST(FriendRules, LevelMaxStopsAtTheCoinsTheLevelCapOrTheTimeCap) {
  double ms = 0;
  const auto still = [&] { return ms; };
  const auto busy = [&] { return ms += 1; };  // every look at the clock finds a millisecond gone
  struct Case {
    const char* why;
    double coins;
    std::function<double()> clock;
    int levels;
  } cases[] = {
      {"coins for three levels", 1'100, still, 3},
      {"one coin short of the first", 158, still, 0},
      {"the level cap", 1e20, still, kMaxLevelsAtOnce},  // a million levels cost 1.6e19
      {"five seconds of buying", 1e20, busy, 5000},
  };
  for (const Case& c : cases) {
    const LevelsBought bought = buyFriendLevels(1, 1, c.coins, c.clock);
    EXPECT_EQ(bought.levels, c.levels) << c.why;
    // Three levels from 1,100 coins leave 76. A double near 1e20 cannot hold single coins, so the
    // large cases check only that something was spent.
    if (c.coins < 1e6) {
      EXPECT_EQ(bought.coinsLeft, c.coins - (c.levels ? 159 + 322 + 543 : 0)) << c.why;
    } else {
      EXPECT_LT(bought.coinsLeft, c.coins) << c.why;
    }
  }
}

TEST(FriendRules, RowTextsBeforeAndAfterHiring) {
  struct Case {
    double lv;
    bool english;
    FriendRowTexts texts;
  } cases[] = {
      {0, true, {"????", "\u3000151\nGET!", ""}},
      {0, false, {"????", "\u3000151\n仲間にする", ""}},
      {1, true,
       {"Giko\nLv<font color='#0000FF'>1</font>", "\u3000151\nLevel UP!\n<font color='#FF0000'>+3</font>DMG",
        "<font color='#FF0000'>2</font>DMG/sec"}},
      {1'000'000, false,
       {"Giko\nLv<font color='#0000FF'>1000000</font>",
        "\u3000151\nレベルUP\n<font color='#FF0000'>+666669</font>DMG",
        "<font color='#FF0000'>3333億3533万3333</font>DMG/秒"}},
  };
  for (const Case& c : cases) {
    // The price is passed in, so 151 appears at every level. At level 1,000,000 only the damage
    // per second is grouped in 億 and 万; the level and the gain stay plain digits.
    const FriendRowTexts t = friendRowTexts("Giko", c.lv, 2, 151, c.english);
    EXPECT_EQ(t.name, c.texts.name) << c.lv;
    EXPECT_EQ(t.button, c.texts.button) << c.lv;
    EXPECT_EQ(t.dps, c.texts.dps) << c.lv;
  }
}

}  // namespace
}  // namespace pikorin::rules
