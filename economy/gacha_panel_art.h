#pragma once
// The inner bodies of the weapon, coin and evolution panels (the gacha body of the two-button
// dialog holds the draw buttons around them), the finger weapon's own clip, the power-up clip of
// the weapon bursts and the coin gacha's prize picture.

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

enum class GachaLayout {
  Weapon,     // pos1 to pos3, the finger Item1, Txt1 to Txt4, title_txt, info_txt, old_info_txt
  Coin,       // title_txt, info_txt, info2_txt
  Evolution,  // the character holder pos, title_txt, info_txt
};

// The inner body `Body` of a panel 600 x 900 centred on its origin; its texts end above the
// ticket row.
std::shared_ptr<Clip> makeGachaLayout(GachaLayout layout);

// "MC_WeponFinger" (the tap finger, its looks on the frames of `Body`), "MC_PowUP" (a small
// rising power-up arrow) and "MC_coin_item" (the coin gacha's heap of coins).
void addGachaPanelClips(ClipLibrary& library);

}  // namespace pikorin
