#pragma once
// The shop's own pieces: "MC_white", the light ground behind the shop list (centred on its
// origin), and "MC_coinDrink", the drink bottle that flies in a purchase's burst.

#include "core/ui/display/clip_library.h"

namespace pikorin {

void addShopClips(ClipLibrary& library);

}  // namespace pikorin
