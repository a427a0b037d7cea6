#pragma once
// The tap weapons' multiplier of every tap: 1, plus the copies of the old golden finger, plus the
// share of each of the four weapons at its stored copies. The battle's tap power and the weapon
// gacha's panel read the same figure.

#include "core/local_save.h"
#include "core/rules/gacha_tables.h"

namespace pikorin::rules {

// The share of one weapon at its stored copies (0 without any).
double weaponPower(const LocalSave& save, const WeaponRecord& weapon);
// The base tap power multiplier, cut to a whole number; 1 with no weapons.
int totalWeaponPower(const LocalSave& save);

}  // namespace pikorin::rules
