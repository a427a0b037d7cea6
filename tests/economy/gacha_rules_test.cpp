// The rules of the weapon, unlimited, coin and evolution draws: weapon power, the typed amount of
// an unlimited run and its counting, the coin prizes and their chain bonus, the evolution prizes,
// and the one reader of the stored evolution growth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/clock.h"
#include "core/local_save.h"
#include "core/rules/evolution_level.h"
#include "core/rules/weapon_power.h"
#include "economy/coin_gacha_rules.h"
#include "economy/evo_gacha_rules.h"
#include "economy/mugen_gacha_rules.h"

namespace pikorin {
namespace {

// Declares the clock before the save because members are built in declaration order and the save's
// constructor takes the clock.
class StoreRules : public ::testing::Test {
 protected:
  ManualClock clock;
  LocalSave save{"", clock};
};

// A weapon's power is a sum over its copies plus a bonus for each evolution row reached. At rarity
// 1, 4 copies give 4, and the fifth adds 2 on top, giving 7. The rarity 3 case is 15 * 35 = 525
// for the copies plus 15 * 34 = 510 for the rows, 1035 in all.
TEST_F(StoreRules, WeaponPowerAddsEveryEvolutionRowReached) {
  struct Case {
    int rarity;
    double copies, power;
  } cases[] = {{1, 0, 0}, {1, 4, 4}, {1, 5, 7}, {2, 15, 104}, {4, 77, 17700}, {3, 35, 15 * 35 + 15 * (7 * 2 + 2 * 5 + 10)}};
  for (const Case& c : cases) {
    const auto weapon = makeWeaponList(c.rarity).front();
    save.saveLocal(weapon->key, c.copies);
    EXPECT_EQ(rules::weaponPower(save, *weapon), c.power) << weapon->key << " x" << c.copies;
    // Leaves no copies behind, so the next case starts from an empty store.
    save.saveLocal(weapon->key, 0);
  }
}

// The multiplier starts at 1, so a player without weapons still taps for 1. Five fingers, fifteen
// knives and three golden fingers give 1 + 7 + 104 + 3 = 115. A negative golden count adds nothing
// instead of pulling the multiplier below 1.
TEST_F(StoreRules, TapMultiplierSumsTheWeaponsAndTheOldGoldenFinger) {
  struct Case {
    double fingers, knives, golden;
    int multiplier;
  } cases[] = {{0, 0, 0, 1}, {4, 0, 0, 5}, {5, 0, 0, 8}, {0, 0, 3, 4}, {5, 15, 3, 1 + 7 + 104 + 3}, {0, 0, -2, 1}};
  for (const Case& c : cases) {
    save.saveLocal("item_wepon_finger", c.fingers);
    save.saveLocal("item_wepon_knife", c.knives);
    save.saveLocal("item_golden_finger", c.golden);
    EXPECT_EQ(rules::totalWeaponPower(save), c.multiplier) << c.fingers << " " << c.knives << " " << c.golden;
  }
  // A power this large does not fit an int, and C++ leaves such a conversion undefined, so the sum
  // has to be limited before it is narrowed.
  save.saveLocal("item_wepon_gun2", 1e300);
  EXPECT_EQ(rules::totalWeaponPower(save), std::numeric_limits<int>::max()) << "a patched count saturates";
}

// Only a stored number counts: the text "250" reads as 0, as do NaN, a negative number and a
// missing value. Fractions are cut, so 99.9 gives 99, and a value too large for an int becomes the
// largest int.
TEST_F(StoreRules, EvolutionGrowthReadsAsAWholeNumberOfZeroOrMore) {
  struct Case {
    Value stored;
    int evoLv;
  } cases[] = {{150, 150}, {0, 0}, {-150, 0}, {std::nan(""), 0}, {"250", 0}, {"abc", 0}, {99.9, 99}, {Value(), 0},
               {1e300, std::numeric_limits<int>::max()}};
  for (const Case& c : cases) {
    save.saveLocal("evoLv", c.stored);
    EXPECT_EQ(rules::loadEvoLv(save), c.evoLv) << c.stored.toText();
  }
}

// The level is the number of full hundreds plus one, while the character index is that number
// wrapped at the character count. A growth of 70150 holds 701 hundreds, so the level is 702 and
// the index is 701 mod 700 = 1.
TEST(EvolutionLevel, LevelAndCharacterFollowTheHundreds) {
  struct Case {
    int evoLv, level;
    std::size_t index;
  } cases[] = {{0, 1, 0}, {99, 1, 0}, {100, 2, 1}, {255, 3, 2}, {700 * 100, 701, 0}, {700 * 100 + 150, 702, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(rules::evolutionLevel(c.evoLv), c.level) << c.evoLv;
    EXPECT_EQ(rules::evolutionCharaIndex(c.evoLv, 700), c.index) << c.evoLv;
  }
}

// Thirteen gems is the least accepted, and full-width digits and surrounding white space are read
// too. Fractions are cut before the draws are worked out: "13.9" gives the same 16 draws as 13.
// The expected draws agree with gems / 0.83, rounded: 1000 / 0.83 = 1204.8 gives 1205. Empty text
// counts as under the minimum, not as a non-number, and a refused amount has no draws.
TEST(MugenAmount, TypedTextIsReadWideAndChecked) {
  using rules::MugenRefusal;
  struct Case {
    const char* typed;
    std::int64_t balance;
    MugenRefusal refusal;
    std::int64_t draws;
  } cases[] = {
      {"１３", 100, MugenRefusal::None, 16},          {" 20 ", 100, MugenRefusal::None, 24},
      {"13.9", 100, MugenRefusal::None, 16},          {"\n100\r", 100, MugenRefusal::None, 120},
      {"1000", 1000, MugenRefusal::None, 1205},       {"", 100, MugenRefusal::UnderMinimum, 0},
      {"12", 100, MugenRefusal::UnderMinimum, 0},     {"-20", 100, MugenRefusal::UnderMinimum, 0},
      {"abc", 100, MugenRefusal::NotNumber, 0},       {"4294967309", 100, MugenRefusal::NotEnough, 0},
      {"101", 100, MugenRefusal::NotEnough, 0},       {"2147483647", 2147483647, MugenRefusal::None, 2587329695},
  };
  for (const Case& c : cases) {
    const rules::MugenAmount amount = rules::checkMugenAmount(c.typed, c.balance);
    EXPECT_EQ(amount.refusal, c.refusal) << "'" << c.typed << "'";
    EXPECT_EQ(amount.draws, c.draws) << "'" << c.typed << "'";
  }
  // 4294967309 is 2^32 + 13, so a 32-bit reading would turn it into an affordable 13. The amount
  // keeps its full width even when refused.
  EXPECT_EQ(rules::checkMugenAmount("4294967309", 100).gems, 4294967309) << "no 32-bit wrap to 13";
}

// The same price is taken from both counts, each stopping at 0 by itself: 100 gems with 3 won,
// less 20, leaves 80 and 0.
TEST(MugenPayment, GemsAndWonGemsNeverGoBelowZero) {
  struct Case {
    std::int64_t gem, gem2, g, gemLeft, gem2Left;
  } cases[] = {{100, 0, 100, 0, 0}, {100, 3, 20, 80, 0}, {100, 50, 20, 80, 30}, {10, 0, 20, 0, 0}};
  for (const Case& c : cases) {
    const rules::GemsAfter after = rules::payMugen(c.gem, c.gem2, c.g);
    EXPECT_EQ(after.gem, c.gemLeft) << c.gem << " " << c.g;
    EXPECT_EQ(after.gem2, c.gem2Left) << c.gem2 << " " << c.g;
  }
}

TEST(MugenCounting, EachDrawLandsInTheRowItsRollNames) {
  // Weapon rolls at the edges of the running sums; character rolls take a second number for the row.
  ScriptedRandom weaponRolls({0.888, 0.9, 0.998, 0.9981});
  const rules::MugenCounts weapons = rules::drawMugen(rules::mugenWeaponKind(), true, 8, weaponRolls);
  EXPECT_EQ(weapons.copies[0], 2);
  EXPECT_EQ(weapons.copies[1], 2);
  EXPECT_EQ(weapons.copies[2], 2);
  EXPECT_EQ(weapons.copies[3], 2);
  EXPECT_EQ(weapons.bestRarity, 4);

  // The numbers are used in pairs, the first for the rarity and the second for the row within it:
  // 0.5 with 0.99, 0.9 with 0.0, and 0.99 with 0.6.
  ScriptedRandom charaRolls({0.5, 0.99, 0.9, 0.0, 0.99, 0.6});
  const rules::MugenCounts charas = rules::drawMugen(rules::mugenCharaKind(), false, 3, charaRolls);
  EXPECT_EQ(charas.copies[4], 1) << "rarity 1, last of its five rows";
  EXPECT_EQ(charas.copies[5], 1) << "rarity 2, first of its two rows";
  EXPECT_EQ(charas.copies[8], 1) << "rarity 3, second of its two rows";
  EXPECT_EQ(charas.bestRarity, 3);

  ScriptedRandom common({0.1});
  EXPECT_EQ(rules::drawMugen(rules::mugenWeaponKind(), true, 50, common).bestRarity, 1);
}

// The largest run is the draw count for 2147483647 gems, which itself exceeds a signed 32-bit
// integer. The total must match exactly, while single rows may vary; the fixed seed keeps the
// result repeatable.
TEST(MugenCounting, LargeRunsSplitEveryDrawOverTheRowsAtTheirChances) {
  struct Case {
    bool isWeapon;
    std::int64_t n;
  } cases[] = {{false, 1'000'001}, {true, 2'587'329'695}, {false, 2'587'329'695}};
  for (const Case& c : cases) {
    SeededRandom random(7);
    const rules::MugenKind kind = c.isWeapon ? rules::mugenWeaponKind() : rules::mugenCharaKind();
    const rules::MugenCounts counts = rules::drawMugen(kind, c.isWeapon, c.n, random);
    EXPECT_EQ(counts.total(), c.n);
    for (std::size_t i = 0; i < kind.len; ++i) {
      // Within six standard deviations of the expected share.
      const double mean = static_cast<double>(c.n) * kind.rows[i].chance;
      // A row's count is binomial, with variance n * p * (1 - p).
      const double sd = std::sqrt(mean * (1 - kind.rows[i].chance));
      EXPECT_NEAR(static_cast<double>(counts.copies[i]), mean, 6 * sd + 1) << "row " << i << " of " << c.n;
    }
  }
}

TEST(MugenBonus, CopiesCountInHoursOfCoinsRoundedHalfUp) {
  EXPECT_EQ(rules::mugenCharaBonus(12.5, 3), 38);
  EXPECT_EQ(rules::mugenCharaBonus(12420, 120), 12420 * 120);
  EXPECT_EQ(rules::mugenCharaBonus(0.25, 2), 1);
}

// A roll exactly on an edge stays with the more common prize: 0.7 is still place 6, and 0.70001 is
// place 5. Places 6 and 5 share frame 1, place 4 has frame 2, and places 3 to 1 share frame 3.
TEST(CoinPrizes, RollsCompareAgainstRunningSumsInDoubles) {
  struct Case {
    double r;
    int place, frame;
  } cases[] = {{0, 6, 1},      {0.7, 6, 1},     {0.70001, 5, 1}, {0.9189, 4, 2}, {0.9188, 5, 1},
               {0.9889, 3, 3}, {0.9989, 2, 3}, {0.9999, 1, 3},  {0.99999, 1, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(rules::coinPrize(c.r).place, c.place) << c.r;
    EXPECT_EQ(rules::coinRareFrame(c.r), c.frame) << c.r;
  }
}

// The bonus is a tenth of the base for each earlier card, not compounded: ten cards before double
// 12420 to 24840. Fractions round up, so the tiny excess in 12420 * 1.1 makes the second card pay
// 13663.
TEST(CoinPrizes, EachPrizeCardOfAVisitPaysTenPerCentMore) {
  struct Case {
    int before;
    double coins;
  } cases[] = {{0, 12420}, {1, 13663}, {2, 14904}, {10, 24840}};
  for (const Case& c : cases) EXPECT_EQ(rules::chainedCoins(12420, c.before), c.coins) << c.before;
  EXPECT_GT(12420 * 1.1, 13662) << "in doubles the second card lies just above 13,662";
}

TEST(EvoPrizes, RollsGiveTheSmallMiddleAndLargePrize) {
  struct Case {
    double r;
    int rarity;
  } cases[] = {{0, 1}, {0.91, 1}, {0.9101, 2}, {0.99, 2}, {0.9901, 3}};
  for (const Case& c : cases) EXPECT_EQ(rules::evoPrize(c.r).rarity, c.rarity) << c.r;
  struct Growth {
    int rarity;
    double u;
    int growth;
  } growths[] = {{1, 0, 20}, {1, 0.5, 30}, {1, 0.9999, 40}, {1, 0.024, 20}, {1, 0.026, 21}, {2, 0.5, 255}, {3, 0, 1000}};
  for (const Growth& g : growths) EXPECT_EQ(rules::evoGrowth(g.rarity, g.u), g.growth) << g.rarity << " " << g.u;
}

// What counts is a change in the number of full hundreds, not the amount added. 99 + 20 passes 100
// and evolves, 100 + 20 stays within the same hundred, and 180 + 20 evolves by landing exactly on
// 200.
TEST(EvoPrizes, ACardEvolvesWhenItsGrowthCrossesAHundred) {
  struct Case {
    int before, added;
    bool evolved;
  } cases[] = {{99, 20, true}, {100, 20, false}, {0, 255, true}, {180, 20, true}, {0, 40, false}};
  for (const Case& c : cases) EXPECT_EQ(rules::isEvolved(c.before, c.before + c.added), c.evolved) << c.before;
}

}  // namespace
}  // namespace pikorin
