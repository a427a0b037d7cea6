// The betting game's rules: the rates of the hundred ranks, the typed stake, the preset stake,
// and the Japan hour and date of a server time.
#include <gtest/gtest.h>

#include "ranking/bet_rules.h"

namespace pikorin {
namespace {

// Feeds the betting rules tables of inputs and expected results, without a game or a server. The
// rates come as one list for all ranks, with rank r at index r - 1, while stakes and times are
// converted one value at a time. The rows sit mainly at the edges, where a cap, a rounding or a
// change of day takes effect.
TEST(BetRates, RiseWithTheDistanceFromTheBaseRankUpToTheCaps) {
  struct Case {
    int base;
    bool gem, capped;
    int fromRank, toRank;  // every rank of the range pays the rate
    double rate;
  };
  // The base rank pays 1.1, and each rank away from it adds 0.1 for gems or 0.2 for coins. For
  // gems with base 10, rank 24 pays 1.1 + 14 * 0.1 = 2.5 and rank 29 reaches the cap of 3. For
  // coins the cap depends on the base: 4 at 10, 9 at 50.
  const Case cases[] = {
      {10, true, false, 1, 1, 2},      {10, true, false, 9, 9, 1.2},    {10, true, false, 11, 11, 1.2},
      {10, true, false, 10, 10, 1.1},  {10, true, false, 24, 24, 2.5},  {10, true, false, 29, 100, 3},
      {10, false, false, 1, 1, 2.9},   {10, false, false, 11, 11, 1.3}, {10, false, false, 24, 24, 3.9},
      {10, false, false, 25, 100, 4},  {50, false, false, 1, 10, 9},    {50, false, false, 11, 11, 8.9},
      {10, false, true, 1, 1, 1.5},    {10, false, true, 2, 2, 2.7},    {10, false, true, 20, 100, 3},
      {10, false, true, 10, 10, 1.1},  {150, true, false, 1, 100, 3},   {150, false, false, 1, 100, 9},
  };
  for (const Case& c : cases) {
    const auto rates = casinoRates(c.base, c.gem, c.capped);
    // The doubles are compared exactly, so a rate must equal its literal and not carry the small
    // error of a running sum.
    for (int r = c.fromRank; r <= c.toRank; ++r)
      EXPECT_EQ(rates[r - 1], c.rate) << "base " << c.base << (c.gem ? " gem" : " coin") << (c.capped ? " capped" : "")
                                      << " rank " << r;
  }
}

TEST(BetStake, ReadsWhatThePlayerTyped) {
  // Full-width digits count as digits, reading stops at the first other character, and fractions
  // are cut off. A negative number is returned as it is, so callers can get a result below zero.
  const std::pair<const char*, int> cases[] = {{"１２", 12}, {"3個", 3}, {" 7 ", 7}, {"2.7", 2},
                                               {"abc", 0},   {"0", 0},   {"-5", -5}, {"", 0}};
  for (const auto& [typed, stake] : cases) EXPECT_EQ(readStake(typed), stake) << typed;
}

TEST(BetStake, PresetIsAThirdOfTheStakeableGems) {
  // Thirds are rounded up, so 10 gems give 4. The result stays between 1, even with no gems, and
  // 999.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {10, 4}, {4000, 999}};
  for (const auto& [gems, preset] : cases) EXPECT_EQ(presetStake(gems), preset) << gems;
}

TEST(BetTime, JapanHourAndDateOfTheServerTime) {
  const double midnightJapan = 1'699'974'000;  // 2023-11-15 00:00 in Japan, 15:00 UTC the day before
  // The rows sit one second either side of a change of day or hour. The date has a two-digit year
  // and no leading zeros, so the year 2000 is written as 0.
  const struct {
    double seconds;
    int hour;
    const char* date;
  } cases[] = {{midnightJapan, 0, "23/11/15"},
               {midnightJapan - 1, 23, "23/11/14"},
               {midnightJapan + 22 * 3600 - 1, 21, "23/11/15"},
               {midnightJapan + 22 * 3600, 22, "23/11/15"},
               {946'652'400, 0, "0/1/1"}};  // 2000-01-01 in Japan
  for (const auto& c : cases) {
    EXPECT_EQ(japanHour(c.seconds), c.hour) << c.seconds;
    EXPECT_EQ(japanDateText(c.seconds), c.date) << c.seconds;
  }
}

}  // namespace
}  // namespace pikorin
