/*
 * Works out tap damage from its arguments alone, without reading or changing battle state.
 * `getTapPow` turns a level into power, `attackTapDamage` makes one hit of that power, and
 * `getNowDamage` puts the damage factor on it, as it does for the party's hits.
 */
#include "battle/tap_rules.h"

#include "battle/round_up.h"
#include "core/text/number_format.h"

namespace pikorin::rules {

// At 250 this is 1 + 2.5 + 2 = 5.5: a steady rise with an extra step at each full hundred.
double evolutionFactor(double evoLv) { return evoLv > 1 ? 1 + evoLv / 100 + std::floor(evoLv / 100) : 1; }

double getTapPow(int tapLv, double weaponPow, double evoLv) {
  const double level = tapLv;
  // At level 10, 10^1.3 is about 19.95, so the level part is 10 + 20 − 1 = 29; at level 1 it is 1.
  return (level + roundHalfUp(std::pow(level, 1.3)) - 1) * weaponPow * evolutionFactor(evoLv);
}

TapDamage attackTapDamage(double tapPow, double u, const TapRates& rates, double rate) {
  const bool raised = !std::isnan(rates.criticalRate2);
  TapDamage out;
  out.isCritical = u < (raised ? rates.criticalRate2 : rates.criticalRate);
  double damage = roundUp(out.isCritical ? tapPow * 7 : tapPow);
  // A raised chance of 1.5 makes each tap critical, as u stays below 1, and the excess becomes a
  // bonus of 1 + 0.5 / 8 = 1.0625. A power of 100 then gives 700 × 1.0625 = 743.75, rounded up to
  // 744 at a rate of 1.
  if (raised && rates.criticalRate2 > 1) damage *= 1 + (rates.criticalRate2 - 1) / 8;
  damage = roundUp(damage * rate);
  out.dealt = getNowDamage(damage, rates.attackDamageRate);
  return out;
}

double getNowDamage(double damage, double attackDamageRate) {
  const bool set = !std::isnan(attackDamageRate) && attackDamageRate != 0;
  return roundUp(set ? damage * attackDamageRate : damage);
}

}  // namespace pikorin::rules
