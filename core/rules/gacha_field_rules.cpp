/*
 * Times the attack passes: what 0.05 × i adds to the dive comes off the way back.
 */
#include "core/rules/gacha_field_rules.h"

namespace pikorin::rules {

FieldPassTiming fieldPassTiming(int i, double rate) {
  return {.dive = (0.5 + 0.05 * i) * rate, .wait = 0.6 * rate, .back = (2.4 - 0.05 * i) * rate};
}

double fieldStartDelay(int count, double rate) { return count * 10.0 / 7 * rate; }

}  // namespace pikorin::rules
