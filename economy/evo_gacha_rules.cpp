/*
 * Turns a roll into one of three prize tiers, and a tier into growth, using u only for tier 1.
 */
#include "economy/evo_gacha_rules.h"

#include <cmath>

namespace pikorin::rules {

EvoPrize evoPrize(double r) {
  if (r <= 0.91) return {1, "★☆☆"};
  if (r <= 0.91 + 0.08) return {2, "★★☆"};
  return {3, "★★★"};
}

int evoGrowth(int rarity, double u) {
  if (rarity == 1) return static_cast<int>(std::floor(20 + 20 * u + 0.5));
  return rarity == 2 ? 255 : 1000;
}

}  // namespace pikorin::rules
