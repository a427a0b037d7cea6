#pragma once
// The dialog boxes and the loading overlay in the game's look, by library name:
// "MC_Dialog1" (one button), "MC_Dialog2" (two buttons; its Body has the standard box on frame 1,
// the gacha box with BtnOK2 on frame 2 and the text-input boxes on frames 4, 5 and 6, the
// stage count input on frame 7),
// "MC_Dialog3" (three buttons) and "MC_Loader". A dialog is centred on its origin with a dim over
// the whole screen behind it, so nothing under an open dialog takes the pointer.

#include "core/ui/display/clip_library.h"

namespace pikorin {

void addDialogClips(ClipLibrary& library, bool isEnglish);

}  // namespace pikorin
