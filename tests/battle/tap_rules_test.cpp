/*
 * Checks the tap arithmetic as pure functions of their arguments, with no battle set up. Tap power
 * comes from level, weapon and evolution; a tap's damage then follows from that power, a given
 * random number u and the rates.
 */
#include "battle/tap_rules.h"

#include <gtest/gtest.h>

namespace pikorin::rules {
namespace {

// Level 10 gives 29, so weapon 3 and evolution 150 make 29 * 3 * 3.5 = 304.5: power keeps its
// fraction, and only damage is rounded up.
TEST(TapRules, TapPowerOfALevelTimesWeaponAndEvolution) {
  struct Case {
    int tapLv;
    double weaponPow, evoLv, power;
  } cases[] = {{1, 1, 0, 1},  {2, 1, 0, 3},    {3, 1, 0, 6},      {4, 1, 0, 9},    {5, 1, 0, 12},
               {10, 1, 0, 29}, {100, 1, 0, 497}, {10, 3, 150, 304.5}, {1, 1, 1, 1}, {1, 2, 250, 11}};
  for (const auto& c : cases) EXPECT_EQ(getTapPow(c.tapLv, c.weaponPow, c.evoLv), c.power) << c.tapLv << " " << c.evoLv;
}

// Each level adds 0.01, and each full hundred a further 1, hence the jump from 1.99 at 99 to 3 at
// 100.
TEST(TapRules, EvolutionFactorCountsFromLevelTwo) {
  struct Case {
    double evoLv, factor;
  } cases[] = {{0, 1}, {1, 1}, {2, 1.02}, {50, 1.5}, {99, 1.99}, {100, 3}, {150, 3.5}, {250, 5.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(evolutionFactor(c.evoLv), c.factor) << c.evoLv;
}

// A tap is critical when u is below the chance. At chance 1.5125 the excess adds 0.5125 / 8: 70 *
// 1.0640625 = 74.48, dealt as 75.
TEST(TapRules, TapDamageRollsTheCriticalThenAppliesRateAndDamageFactor) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    double tapPow, u;
    TapRates rates;
    double rate;
    bool critical;
    double dealt;
  } cases[] = {
      {"no critical", 10, 0.07, {}, 1, false, 10},
      {"critical below 1/16", 10, 0.05, {}, 1, true, 70},
      {"raised chance above 1 adds its bonus", 10, 0.99, {.criticalRate2 = 1.5125}, 1, true, 75},
      {"raised chance below 1 has no bonus", 10, 0.3, {.criticalRate2 = 0.5}, 1, true, 70},
      {"raised chance replaces the base one", 10, 0.05, {.criticalRate2 = 0.01}, 1, false, 10},
      {"damage factor", 10, 0.5, {.attackDamageRate = 1.5}, 1, false, 15},
      {"auto-tap rate rounds up before the factor", 10, 0.5, {.attackDamageRate = 1.5}, 8.0 / 7, false, 18},
      {"auto-tap rate alone", 10, 0.5, {}, 8.0 / 7, false, 12},
      {"factor 0 is no factor", 10, 0.5, {.criticalRate2 = nan, .attackDamageRate = 0}, 1, false, 10},
      {"fractional power rounds up", 304.5, 0.5, {}, 1, false, 305},
      {"a whole product stays whole", 100, 0.5, {.attackDamageRate = 1.1}, 1, false, 110},
  };
  for (const auto& c : cases) {
    // In doubles 100 * 1.1 lands just above 110, so a bare ceil would deal 111.
    const TapDamage d = attackTapDamage(c.tapPow, c.u, c.rates, c.rate);
    EXPECT_EQ(d.isCritical, c.critical) << c.what;
    EXPECT_EQ(d.dealt, c.dealt) << c.what;
  }
}

// NaN and 0 both mean no factor; 7 * 2.5 = 17.5 becomes 18.
TEST(TapRules, NowDamageAppliesASetFactorAndRoundsUp) {
  EXPECT_EQ(getNowDamage(10.2, std::nan("")), 11);
  EXPECT_EQ(getNowDamage(7, 2.5), 18);
  EXPECT_EQ(getNowDamage(7, 0), 7);
}

}  // namespace
}  // namespace pikorin::rules
