#pragma once
// The trial castle's panel `Siren`, centred on the screen above the tab bar: the title, the notes,
// eight trial rows (`ItemMugen`, `Item10000`, `Item2500`, `Item0` ... `Item4`, top to bottom), each
// with the art holder `Chara`, its text `_txt` and its button `BtnOK` (with `_txt`, the coin icon
// `IconCoin` and the label `SirenTxt`, frame 1 Japanese, frame 2 English), the rewind button
// `BtnRewind` (frames by language) and `BtnClose`. The castle writes the texts when it opens.

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin {

// (x, y): the panel's centre in the coordinates of the clip that holds it.
std::shared_ptr<Clip> makeTrialCastlePanel(double x, double y, bool isEnglish);

}  // namespace pikorin
