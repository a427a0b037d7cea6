/*
 * Clamps the stored growth to an int, then steps level and table position once per full 100: 250
 * gives level 3.
 */
#include "core/rules/evolution_level.h"

#include <cmath>
#include <limits>

namespace pikorin::rules {

int loadEvoLv(const LocalSave& save) {
  const Value& stored = save.loadLocal("evoLv");
  if (!stored.isNumber()) return 0;
  const double v = stored.asNumber();
  if (!(v > 0)) return 0;  // negative and NaN
  // Casting a double beyond int is undefined, so the cap comes first.
  if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::floor(v));
}

int evolutionLevel(int evoLv) { return 1 + evoLv / 100; }

std::size_t evolutionCharaIndex(int evoLv, std::size_t tableLen) {
  if (tableLen == 0) return 0;
  return static_cast<std::size_t>(evoLv / 100) % tableLen;
}

}  // namespace pikorin::rules
