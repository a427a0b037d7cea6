/*
 * Turns a roll into a coin prize by adding up the chances from the commonest prize until the sum
 * reaches the roll, and derives the ray frame from the prize found. The chain bonus is worked out
 * separately, from the number of earlier prize cards.
 */
#include "economy/coin_gacha_rules.h"

#include <cmath>

namespace pikorin::rules {

namespace {

// The chances of the 6th to the 2nd prize; the 1st takes the rest.
constexpr std::array<double, 5> kChances = {0.7, 0.2189, 0.07, 0.01, 0.001};

}  // namespace

// The rows must stay in the order of kChances, because coinPrize uses one index for both. The
// printed chances are separate texts and have to be changed along with the numbers.
const std::array<CoinPrize, 6>& coinPrizes() {
  static const std::array<CoinPrize, 6> prizes = {{
      {6, 3, 1, 1, "item_coin_gacha6", "6等：3時間分のコイン", "6th prize：3 hours coin!", "70"},
      {5, 8, 2, 4, "item_coin_gacha5", "5等：8時間分のコイン", "5th prize：8 hours coin!!", "21.89"},
      {4, 20, 3, 2, "item_coin_gacha4", "4等：20時間分のコイン", "4th prize：20 hours coin!!!!", "7"},
      {3, 100, 4, 3, "item_coin_gacha3", "3等：100時間分のコイン", "3rd prize：100 hours coin!!!!", "1"},
      {2, 777, 5, 5, "item_coin_gacha2", "2等：777時間分のコイン", "2nd prize：777 hours coin!!!!!", "0.1"},
      {1, 7777, 6, 6, "item_coin_gacha1", "1等：7777時間分のコイン", "1st prize：7777 hours coin!!!!!!", "0.01"},
  }};
  return prizes;
}

// A roll of 0.95 passes 0.7 and 0.9189 and stops at 0.9889, the 4th prize; above 0.9999 the loop
// runs out and the 1st is left.
const CoinPrize& coinPrize(double r) {
  double sum = 0;
  for (std::size_t i = 0; i < kChances.size(); ++i) {
    sum += kChances[i];
    if (r <= sum) return coinPrizes()[i];
  }
  return coinPrizes().back();
}

int coinRareFrame(double r) {
  const int place = coinPrize(r).place;
  return place >= 5 ? 1 : place == 4 ? 2 : 3;
}

// Fractions of a coin go up: 1001 coins with d = 5 give 1501.5, paid as 1502.
double chainedCoins(double hourCoins, int d) {
  double c = hourCoins;
  if (d > 0) c = c * (1 + 0.1 * d);
  return std::ceil(c);
}

}  // namespace pikorin::rules
