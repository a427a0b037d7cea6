#pragma once
// The tap rules of the battle: the tap power of a level and the damage of one tap.

#include <cmath>

namespace pikorin::rules {

// The evolution factor of tap and party damage: 1 + evoLv / 100 + floor(evoLv / 100) when
// "evoLv" is above 1, else 1.
double evolutionFactor(double evoLv);

// The tap power at tap level `tapLv`: L + round(L^1.3) − 1, times the weapon multiplier and the
// evolution factor.
double getTapPow(int tapLv, double weaponPow = 1, double evoLv = 0);

// The battle fields that change a tap's damage; NaN = not set.
struct TapRates {
  double criticalRate = 1.0 / 16;       // `_criticalRate`
  double criticalRate2 = std::nan("");  // `_criticalRate2`: the critical skill or a treasure; may exceed 1
  double attackDamageRate = std::nan("");  // `_attackDamageRate`: the damage skill or a treasure
};

struct TapDamage {
  bool isCritical = false;
  double dealt = 0;
};

// The damage of one tap of power `tapPow` (`attackTap`'s rules): critical when the random
// number u is below the critical chance, 7 times the power then and a bonus when the raised
// chance exceeds 1; times `rate` (the auto-tap skill's), then the damage factor; each step
// rounded up.
TapDamage attackTapDamage(double tapPow, double u, const TapRates& rates, double rate = 1);

// The damage factor applied to a hit (when set and not 0), rounded up.
double getNowDamage(double damage, double attackDamageRate);

}  // namespace pikorin::rules
