#pragma once
// The angel who now and then flies over the battle with a treasure chest, and the chest itself:
// "MC_angel" holds the winged figure `Chara` with the chest `Takara` hanging under it, centred
// near the angel's middle; "MC_takara" is a chest alone, the one an ad offer leaves on the field.

#include "core/ui/display/clip_library.h"

namespace pikorin {

// Registers "MC_angel" and "MC_takara" in the library.
void addAngelArt(ClipLibrary& library);

}  // namespace pikorin
