/*
 * Pins the numbers behind the gacha: how a random draw becomes a rarity, and how the count of
 * copies owned drives looks, rates, attack, targets and weapon shares. The last tests build the
 * character and weapon lists and check how records are shared and how chances are spread over the
 * lists.
 */
#include "core/rules/gacha_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace pikorin {
namespace {

TEST(GachaRarity, ThresholdsAreInclusive) {
  struct Case {
    double r;
    int rarity;
  } cases[] = {{0, 1}, {0.88, 1}, {0.8800001, 2}, {0.98, 2}, {0.9800001, 3}, {0.9999999, 3}};
  for (const auto& c : cases) EXPECT_EQ(gachaRarity(c.r), c.rarity) << c.r;
}

// A look starts at exactly 5, 15, 35 and 77 copies, and further copies leave it at 5.
TEST(GachaEvolution, LookFollowsTheHighestRowReached) {
  struct Case {
    double copies;
    int look;
  } cases[] = {{0, 1}, {4, 1}, {5, 2}, {14, 2}, {15, 3}, {34, 3}, {35, 4}, {76, 4}, {77, 5}, {1000, 5}};
  for (const auto& c : cases) EXPECT_EQ(evolutionLook(c.copies), c.look) << c.copies;
}

TEST(GachaEvolution, StrengtheningAndEvolutionRates) {
  // A character of base rate 1.5: 4 copies strengthen by 3 × 0.1, 5 copies give one golden
  // evolution of 0.3, 77 copies 15 golden, 5 prism, 2 sword and 1 emblem evolution.
  EXPECT_DOUBLE_EQ(strengtheningRate(1.5, 4), 0.45);
  EXPECT_DOUBLE_EQ(evolutionRate(1.5, 4), 0);
  EXPECT_DOUBLE_EQ(evolutionRate(1.5, 5), 0.45);
  // Steps are whole multiples of the look limits: 77 copies hold 5 fifteen times, 15 five times,
  // 35 twice and 77 once.
  EXPECT_EQ(evolutionSteps(_shinkaArray[1], 77), 15);
  EXPECT_EQ(evolutionSteps(_shinkaArray[2], 77), 5);
  EXPECT_EQ(evolutionSteps(_shinkaArray[3], 77), 2);
  EXPECT_EQ(evolutionSteps(_shinkaArray[4], 77), 1);
  EXPECT_DOUBLE_EQ(evolutionRate(1.5, 77), 18);  // 1.5 × (4.5 + 2.5 + 2 + 3)
  // Strengthening counts the copies after the first, yet zero copies must give 0 and not a
  // negative rate.
  EXPECT_EQ(strengtheningRate(1.5, 0), 0);
}

TEST(GachaEvolution, AttackOfACharacter) {
  EXPECT_EQ(gachaCharaAttack(0.5, 0, 100), 0);
  // The first copy brings the plain base, 0.5 × 100, with nothing added.
  EXPECT_DOUBLE_EQ(gachaCharaAttack(0.5, 1, 100), 50);
  // b = 50; strengthening 0.5 × 4 × 0.1, one golden evolution 0.5 × 0.3.
  EXPECT_DOUBLE_EQ(gachaCharaAttack(0.5, 5, 100), 67.5);  // 50 × (1 + 0.2 + 0.15)
}

// Without the flag, a count standing on 5, 15, 35 or 77 is its own target. Past 77 the targets are
// multiples of five, and there 80 moves on to 85 unless isSinka is set, which keeps it at 80.
TEST(GachaEvolution, TargetCountAfterTheSlash) {
  struct Case {
    int copies;
    bool isSinka;
    int target;
  } cases[] = {{0, false, 5},   {5, false, 5},   {6, false, 15},  {15, false, 15}, {16, false, 35},
               {35, false, 35}, {36, false, 77}, {77, false, 77}, {77, true, 77},  {78, false, 80},
               {80, false, 85}, {80, true, 80},  {84, false, 85}, {-3, false, 5},
               // A patched count at the int limit neither overflows nor wraps.
               {std::numeric_limits<int>::max(), false, std::numeric_limits<int>::max()}};
  for (const auto& c : cases) EXPECT_EQ(getGachaBunbo(c.copies, c.isSinka), c.target) << c.copies << " " << c.isSinka;
}

TEST(WeaponShare, CopiesPlusEvolutionBonuses) {
  const WeaponList knives = makeWeaponList(2);
  const WeaponList fingers = makeWeaponList(1);
  const WeaponRecord& knife = *knives.at(0);
  const WeaponRecord& finger = *fingers.at(0);
  // The knife weighs 4 a copy; 16 copies hold three steps of 5 and one of 15, so 64 + 24 + 20.
  EXPECT_EQ(weaponShare(knife, 16), 108);  // 16 × 4 + 3 × 2 × 4 + 1 × 5 × 4
  EXPECT_EQ(weaponShare(knife, 4), 16);
  EXPECT_EQ(weaponShare(knife, 0), 0);
  EXPECT_EQ(weaponShare(finger, 77), 77 + 15 * 2 + 5 * 5 + 2 * 10 + 1 * 25);
}

TEST(GachaTables, ListsShareTheirRecords) {
  GachaCharaList rare1 = makeGachaCharaList(1);
  GachaCharaList rare2 = makeGachaCharaList(2);
  GachaCharaList rare3 = makeGachaCharaList(3);
  const GachaCharaList all = joinGachaCharaLists({&rare1, &rare2, &rare3});
  ASSERT_EQ(rare1.size(), 5u);
  ASSERT_EQ(rare2.size(), 2u);
  ASSERT_EQ(rare3.size(), 2u);
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[0], rare1[0]);
  EXPECT_EQ(all[5], rare2[0]);
  // The join keeps list order, so index 8 is 5 + 2 + 1, the second record of the third list.
  EXPECT_EQ(all[8], rare3[1]);
  rare3[1]->rare = 3;  // a draw marks the record, seen through every list
  EXPECT_EQ(all[8]->rare, 3);
  EXPECT_EQ(all[8]->key, "item_fusagikoel");
  EXPECT_EQ(all[6]->name, "飛空艇ｼｮﾎﾞｰﾝ");
  for (const auto& c : all) EXPECT_EQ(c->nowAtk, 1) << c->key;
}

TEST(GachaTables, WeaponChancesStandInReverseRarity) {
  const WeaponList lists[] = {makeWeaponList(1), makeWeaponList(2), makeWeaponList(3), makeWeaponList(4)};
  const double shownPer[] = {88.8, 10, 1, 0.2};  // what the rate text shows for N, R, SR, UR
  // Rarity 1 reads list 4 and rarity 4 reads list 1; the four chances add up to 100.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(lists[4 - r].at(0)->per, shownPer[r - 1]) << r;
  EXPECT_EQ(lists[3].at(0)->en, "Tap Machine Gun");
  EXPECT_EQ(lists[3].at(0)->frame, 424);
}

}  // namespace
}  // namespace pikorin
