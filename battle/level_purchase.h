#pragma once
// Buying as many levels as the coins allow, the way both the Me and the friends lists' MAX do.

#include <functional>

namespace pikorin::rules {

inline constexpr int kMaxLevelsAtOnce = 1'000'000;
inline constexpr double kMaxBuyMs = 5000;

struct LevelsBought {
  int levels = 0;
  double coinsLeft = 0;
};

// Buys levels one after another while `coins` pay for the next one (priceOf(k): the price of the
// k-th level from now, k from 0), at most `maxLevels`, and stops once more than `maxMs` have
// passed on `nowMs` since the start. The coins are taken level by level, as single purchases
// would take them.
LevelsBought buyLevels(double coins, const std::function<double(int k)>& priceOf, const std::function<double()>& nowMs,
                       int maxLevels = kMaxLevelsAtOnce, double maxMs = kMaxBuyMs);

}  // namespace pikorin::rules
