/*
 * Checks the price and power formulas of the skill rows first, then the table built from them on a
 * running root. The table's functions read levels and coins from the save when they are called, so
 * the tests change the save and ask again. The language is fixed when the table is built, so each
 * change of language needs another build.
 */
#include "core/rules/skill_table.h"

#include <gtest/gtest.h>

#include "support/root_harness.h"

namespace pikorin {
namespace {

// The factor is (level + 2) squared: row 0 at level 1 costs 20 × 9 = 180, and row 4 at level 3
// costs 2048 × 25 = 51200. The last case goes far past 32 bits, so the product has to be worked
// out in double.
TEST(SkillPrice, FollowsTheSquareOfTheLevelTimesTheRowBase) {
  struct Case {
    int row, lv;
    double price;
  } cases[] = {{0, 1, 180},
               {0, 10, 2880},
               {1, 0, 256},
               {6, 0, 65536},
               {4, 3, 51200},
               {5, 98, 40960000},
               {6, 100000, 4.0 * 4096 * 100002.0 * 100002.0}};
  for (const auto& c : cases) EXPECT_EQ(getWazaPrice(c.row, c.lv), c.price) << "row " << c.row << " lv " << c.lv;
}

// With diff set the result is the gain of one level, whatever the level. Otherwise it is a start
// value plus level times step: row 2 gives 2 + 3 × 4 = 14. Rows 0 and 7 have no power of their own
// and give 1. At the highest level row 1 wraps at 32 bits, so 90 + 10 × 2147483647 comes out as
// 80.
TEST(SkillPower, GrowsByTheRowStepAndDefaultsToOne) {
  struct Case {
    int row, lv;
    bool diff;
    const char* text;
  } cases[] = {{2, 1, false, "5"},  {2, 4, false, "14"},         {4, 0, false, "200"}, {3, 7, true, "5"},
               {7, 3, false, "1"},  {0, 3, false, "1"},          {1, 0, false, "90"},  {6, 1, false, "30"},
               {5, 12, true, "10"}, {1, 2147483647, false, "80"}};
  for (const auto& c : cases) EXPECT_EQ(getWazaPower(c.row, c.lv, c.diff), c.text) << "row " << c.row << " lv " << c.lv;
}

// Puts a skill table into the root's battle. A test calls build before it touches a row, and a
// second build replaces the whole table.
class SkillRows : public ::testing::Test {
 protected:
  void build(bool isEnglish) {
    t.root().battle._meDataArray = makeSkillTable(t.root().save, isEnglish, [this](int n) { return tapPower[n]; });
  }
  testing::RootHarness t{{.randoms = {0.5}}};
  // Stand for the tap damage now and after the next level. The callback reads them at call time by
  // index 0 or 1.
  double tapPower[2] = {3.25, 4.75};
};

// Row 3 opens at tap level 6, so level 5 is the last locked one. The price is still shown: 1024 ×
// 2 × 2 = 4096.
TEST_F(SkillRows, BuyTextOfALockedSkillNamesItsUnlockLevel) {
  t.root().save.saveLocal("tapLv", 5);
  t.root().save.saveLocal("wazaLv3", 0);
  build(true);
  EXPECT_TRUE(t.root().battle._meDataArray[3].checkLock());
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  4096\nUnlocked\nTapLv<font color='#0000FF'>6</font>\n");
  build(false);
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  4096\nタップLv<font color='#0000FF'>6</font>で\nアンロック");
}

// The middle line depends on the skill's own level: at 0 the skill is got, above 0 it is raised.
TEST_F(SkillRows, BuyTextOfAnUnlockedSkillShowsTheNextGain) {
  t.root().save.saveLocal("tapLv", 6);
  build(true);
  EXPECT_FALSE(t.root().battle._meDataArray[3].checkLock());
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  4096\nGET!\n<font color='#FF0000'>+5</font>");
  // No rebuild is needed here, since the text follows the save: level 2 costs 1024 × 4 × 4 =
  // 16384.
  t.root().save.saveLocal("wazaLv3", 2);
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  16384\nLevel UP!\n<font color='#FF0000'>+5</font>");
  build(false);
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  16384\nレベルUP\n<font color='#FF0000'>+5</font>");
  t.root().save.saveLocal("wazaLv3", 0);
  EXPECT_EQ(t.root().battle.getSkillTxt(3), "  4096\nスキルゲット\n<font color='#FF0000'>+5</font>");
}

TEST_F(SkillRows, TitleTextsCarryLevelAndPower) {
  t.root().save.saveLocal("tapLv", 1);
  t.root().save.saveLocal("wazaLv6", 2);
  build(true);
  auto& rows = t.root().battle._meDataArray;
  // 3.25 lies halfway between two one-decimal values and must show as 3.3, so the tie rounds up.
  EXPECT_EQ(rows[0].getNameTxt(),
            "[Tap Pow] \n Lv<font color='#0000FF'>1</font>\n <font color='#FF0000'>3.3 DMG</font>");
  // The level of this row was not stored by the test and reads as 0, which still shows the start
  // power of 90.
  EXPECT_EQ(rows[1].getNameTxt(),
            "[Super Slash]\n Lv<font color='#0000FF'>0</font>\n Attack <font color='#FF0000'>90 times </font>tap DMG");
  EXPECT_EQ(rows[6].getNameTxt(),
            "[Gold RUSH]\n Lv<font color='#0000FF'>2</font>\n <font size='16'>Steal coin <font "
            "color='#FF0000'>40%</font> per tap.</font>");
  build(false);
  EXPECT_EQ(rows[0].getNameTxt(),
            "【タップ力】\n Lv<font color='#0000FF'>1</font>\n <font color='#FF0000'>3.3 ダメージ</font>");
  EXPECT_EQ(rows[3].getNameTxt(),
            "【ボコボコにしてやんよ】\n Lv<font color='#0000FF'>0</font>\n クリティカル率が<font "
            "color='#FF0000'>30%</font>増加 ");
  EXPECT_EQ(rows[2].getNameTxt(),
            "【タボ分身】\n Lv<font color='#0000FF'>0</font>\n 分身して<font color='#FF0000'>2回</font>/秒の攻撃");
}

// The text arrays begin at row 1, hence the i - 1, because row 0 is the tap row with a title of
// its own form.
TEST_F(SkillRows, EveryEffectTextInBothLanguages) {
  for (int i = 1; i <= 6; ++i) t.root().save.saveLocal("wazaLv" + std::to_string(i), 1);
  const char* en[] = {"Attack <font color='#FF0000'>100 times </font>tap DMG",
                      "<font color='#FF0000'>5</font> tap per second",
                      "Critical increase <font color='#FF0000'>35%</font>",
                      "Party speed UP <font color='#FF0000'>300%</font>",
                      "increase tap DMG <font color='#FF0000'>50%</font>",
                      "<font size='16'>Steal coin <font color='#FF0000'>30%</font> per tap.</font>"};
  const char* ja[] = {"タップダメージ<font color='#FF0000'>100倍</font>で攻撃",
                      "分身して<font color='#FF0000'>5回</font>/秒の攻撃",
                      "クリティカル率が<font color='#FF0000'>35%</font>増加 ",
                      "仲間の攻撃速度が<font color='#FF0000'>300%</font>アップ",
                      "タップダメージが<font color='#FF0000'>50%</font>アップ",
                      "<font size='16'>タップごとにゴールドを<font color='#FF0000'>30%</font>ずつ盗む</font>"};
  const char* titlesEn[] = {"[Super Slash]", "[Auto Tap]", "[Critical]", "[Speed UP]", "[Damage UP]", "[Gold RUSH]"};
  const char* titlesJa[] = {"【超斬り】",   "【タボ分身】",           "【ボコボコにしてやんよ】",
                            "【加速装置】", "【マウントポジション】", "【ゴールドラッシュ】"};
  const std::string level = "\n Lv<font color='#0000FF'>1</font>\n ";
  build(true);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(t.root().battle._meDataArray[static_cast<std::size_t>(i)].getNameTxt(), titlesEn[i - 1] + level + en[i - 1]);
  build(false);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(t.root().battle._meDataArray[static_cast<std::size_t>(i)].getNameTxt(), titlesJa[i - 1] + level + ja[i - 1]);
}

TEST_F(SkillRows, TapRowShowsPriceAndGainAndLocksOnTheBalance) {
  t.root().save.saveLocal("tapLv", 1);
  build(true);
  // Taken after build, because the reference points into the table that build replaces.
  SkillRecord& tap = t.root().battle._meDataArray[0];
  EXPECT_EQ(tap.frame, 34);
  // The gain is the difference of the two tap powers, 4.75 - 3.25.
  EXPECT_EQ(tap.getBtnTxt(), "  180\nLevel UP!\n<font color='#FF0000'>+1.5</font>DMG");
  // On the tap row checkLock gives true once the balance reaches the price, here from 180 on. On
  // rows 1 to 6 true means that the tap level is too low. A balance stored as text counts by its
  // number, and an undefined one gives false.
  struct Case {
    Value coin;
    bool locked;
  } cases[] = {{Value(), false}, {179, false}, {180, true}, {"180", true}, {1e300, true}};
  for (const auto& c : cases) {
    t.root().save.saveLocal("coin", c.coin);
    EXPECT_EQ(tap.checkLock(), c.locked) << c.coin.toText();
  }
}

TEST_F(SkillRows, UnlockLevelsAndIconsFollowTheRows) {
  build(true);
  for (int i = 1; i <= 6; ++i) {
    // One level below the limit is locked and the limit itself is open; for row 3 that is 5 and 6.
    t.root().save.saveLocal("tapLv", _wazaUnlockLvs[static_cast<std::size_t>(i)] - 1);
    EXPECT_TRUE(t.root().battle._meDataArray[static_cast<std::size_t>(i)].checkLock()) << i;
    t.root().save.saveLocal("tapLv", _wazaUnlockLvs[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(t.root().battle._meDataArray[static_cast<std::size_t>(i)].checkLock()) << i;
    EXPECT_EQ(t.root().battle._meDataArray[static_cast<std::size_t>(i)].frame, 34 + i);
  }
}

}  // namespace
}  // namespace pikorin
