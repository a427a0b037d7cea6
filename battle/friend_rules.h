#pragma once
// The friends' coin rules and their row texts: what the next level costs, what it adds, how many
// levels a purse buys, and what a friend's row in the friends list says.

#include <functional>
#include <string>

#include "battle/level_purchase.h"

namespace pikorin::rules {

// price(L, i) = ⌈(L + 1) × (L + 2)^1.05 × (i + 2)^2.3 × (i + 1)⌉: friend `id` from level L to L + 1.
double friendPrice(double lv, int id);
// The damage per second the next level adds: (pow(L + 1, i) − pow(L, i)) / 3 to two decimals.
double friendDiffPow(double lv, int id);
// The damage per second a friend at level L deals: pow(L, i) / 3 to two decimals.
double friendDps(double lv, int id);

// The most levels one press of "LvMAX" buys, and how long it may keep buying.
// Buys levels of friend `id` from level `lv` as the coins allow (buyLevels).
LevelsBought buyFriendLevels(double lv, int id, double coins, const std::function<double()>& nowMs,
                             int maxLevels = kMaxLevelsAtOnce, double maxMs = kMaxBuyMs);

// The texts of a friend's row at level L (0: not hired) with the next level's price.
struct FriendRowTexts {
  std::string name;    // `_txt`: the displayed name and level, "????" before hiring
  std::string button;  // `BtnOK._txt`: the price and what the press does
  std::string dps;     // `_txt3` (`name3`): the damage per second, empty before hiring
};
FriendRowTexts friendRowTexts(const std::string& displayName, double lv, int id, double price, bool isEnglish);

}  // namespace pikorin::rules
