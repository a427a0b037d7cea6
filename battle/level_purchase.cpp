/*
 * Works on its own copy of the coins and stores nothing; the caller writes the result back.
 */
#include "battle/level_purchase.h"

namespace pikorin::rules {

LevelsBought buyLevels(double coins, const std::function<double(int k)>& priceOf, const std::function<double()>& nowMs,
                       int maxLevels, double maxMs) {
  const double start = nowMs();
  LevelsBought out{0, coins};
  for (; out.levels < maxLevels && nowMs() - start <= maxMs; ++out.levels) {
    const double price = priceOf(out.levels);
    // With 10 coins and prices 3, 4, 5, two levels are bought and 3 coins stay.
    if (price > out.coinsLeft) break;
    out.coinsLeft -= price;
  }
  return out;
}

}  // namespace pikorin::rules
