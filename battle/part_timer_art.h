#pragma once
// The two part-timers who tap the enemy for the player, each a small figure centred on its origin
// with its feet near y = 30, leaving room for the time text under it: "MC_bite" in the shop's
// apron with a cap, and "MC_bite_6", the second kind, in a headband and a happi coat.

#include "core/ui/display/clip_library.h"

namespace pikorin {

// Registers "MC_bite" and "MC_bite_6" in the library.
void addPartTimerArt(ClipLibrary& library);

}  // namespace pikorin
