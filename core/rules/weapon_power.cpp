#include "core/rules/weapon_power.h"

#include <cmath>
#include <limits>

namespace pikorin::rules {

double weaponPower(const LocalSave& save, const WeaponRecord& weapon) {
  return weaponShare(weapon, save.loadLocal(weapon.key).toNumber());
}

int totalWeaponPower(const LocalSave& save) {
  double total = 1;
  const double golden = save.loadLocal("item_golden_finger").toNumber();
  if (golden > 0) total += golden;
  for (int rarity = 1; rarity <= 4; ++rarity)
    for (const auto& weapon : makeWeaponList(rarity)) total += weaponPower(save, *weapon);
  // A patched count could push the sum past any int: the multiplier stops at the largest one.
  if (!(total < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(total));
}

}  // namespace pikorin::rules
