#pragma once
// "evoLv", the evolution growth in per cent that the evolution gacha raises. Every reader goes
// through loadEvoLv: a patched or restored value that is negative, no number or text reads as 0,
// and a fraction as its whole part, so no user can index the character table out of range.

#include <cstddef>

#include "core/local_save.h"

namespace pikorin::rules {

// The stored growth as a whole number of 0 or more (capped at the largest int).
int loadEvoLv(const LocalSave& save);
// 1 + int(evoLv / 100).
int evolutionLevel(int evoLv);
// The position in the master character list of the evolution character: int(evoLv / 100) mod
// tableLen (0 for an empty table).
std::size_t evolutionCharaIndex(int evoLv, std::size_t tableLen);

}  // namespace pikorin::rules
