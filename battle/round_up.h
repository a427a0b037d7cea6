#pragma once
// Rounding up the battle's damage, HP and coin products.

#include <cmath>

namespace pikorin::rules {

// The whole number at or above x. A product that is whole in decimal can come out a hair above
// it in binary (100 × 1.1 gives 110.00000000000001); such a hair counts as the whole number, so
// it never costs the player a whole point.
inline double roundUp(double x) {
  const double nearest = std::round(x);
  return std::abs(x - nearest) <= std::abs(x) * 1e-12 ? nearest : std::ceil(x);
}

}  // namespace pikorin::rules
