#pragma once
// The panels of the weapon, coin and evolution draws: a tall box whose `Body` holds the draw
// buttons (`BtnCancel` one draw, `BtnOK` six, `Btn12` twelve, the tickets `BtnPuchi`, `BtnOK2`,
// `BtnOK3`, the details `BtnShinka` and the unlimited draw `BtnMugen`, each with `_txt`) and an
// inner `Body` with the kind's layout; the close button `BtnClose` sits on the panel. Also the
// finger weapon's own clip and the power-up clip of the weapon bursts.

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

enum class GachaLayout {
  Weapon,     // pos1 to pos3, the finger Item1, Txt1 to Txt4, title_txt, info_txt, old_info_txt
  Coin,       // title_txt, info_txt, info2_txt
  Evolution,  // the character holder pos, title_txt, info_txt
};

// The panel centred on its origin; the inner body shows the layout's frame.
std::shared_ptr<Clip> makeGachaPanel(GachaLayout layout);

// "MC_WeponFinger" (the tap finger, its looks on the frames of `Body`), "MC_PowUP" (a small
// rising power-up arrow) and "MC_coin_item" (the coin gacha's heap of coins).
void addGachaPanelClips(ClipLibrary& library);

}  // namespace pikorin
