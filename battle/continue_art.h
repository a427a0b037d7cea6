#pragma once
// The continue offer `MC_continue`, drawn in the game's look. Its origin is the middle of the
// ten-second ring, which `animeCircleGauge` draws into its child `Gauge`; around it: `title_txt`
// and `msg_txt` above, `count_txt` inside the ring, and the buttons `BtnOK` (wide, under the
// ring), `BtnCancel`, `BtnRetire`, `BtnRetire2` (a row under it), each with a `_txt` the offer
// writes, and `BtnClose` at the box's top right corner. The screen's dim covers everything
// behind it, so the battle cannot be tapped while the offer is up.

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

// Where the battle screen puts the offer: the ring a little above the screen's middle.
inline constexpr double kContinueX = 0, kContinueY = -40;

std::shared_ptr<Clip> makeContinueScreen(bool isEnglish);

// Registers "MC_continue" in the library.
void addContinueArt(ClipLibrary& library, bool isEnglish);

}  // namespace pikorin
