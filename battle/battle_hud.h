#pragma once
// The battle screen's heads-up display and its buttons, laid out around the enemy at the origin
// of `Game` (the screen's top edge is y -480): the coin counter, the stage box with the enemy's
// name and HP gauge, the power line, the trial castle, settings and boss retry buttons, the drink
// counter, the magic circle and the new-character badge.

#include "core/ui/display/clip.h"

namespace pikorin {

void addBattleHud(Clip& game, bool isEnglish);

// A coin that flies from a kill to the counter (`MC_coin3`), drawn large: it flies at 0.2 to 0.6.
std::shared_ptr<Clip> makeFlyingCoin();

}  // namespace pikorin
