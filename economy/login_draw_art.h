#pragma once
// The pieces of the login draw on the third body frame of the two-button dialog: the title, the
// four prizes (icon and words), the capsule machine and the four buttons.

#include "core/ui/display/clip.h"

namespace pikorin {

// Places of the pieces in the body's space (the box centred on the origin).
namespace login_draw_layout {
inline constexpr double kIconRowY = -190;
inline constexpr double kIconStepX = 140;
inline constexpr double kPrizeTextDrop = 72;  // a prize's words below its icon
inline constexpr double kMachineY = 70;
inline constexpr double kPrizeShowY = -215;   // where the prize won is shown, at twice its size
inline constexpr double kButtonRowY = 262;
inline constexpr double kButtonStepY = 104;
inline constexpr double kButtonPairX = 140;
}  // namespace login_draw_layout

void addLoginDrawPieces(Clip& body, bool isEnglish);

}  // namespace pikorin
