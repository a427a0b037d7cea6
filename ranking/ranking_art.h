#pragma once
// The ranking's screens drawn in the game's look: the hub of the Ranking tab `Casino`, the ranking
// pages' frame `Ranking` around the web page view, and the name screen `NameSetting`. Each is a
// full-screen clip, hidden, with the named children the ranking works on.

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin::ranking_art {

// `Title`, `BtnRankingShow`, `BtnRankingYosou` (with `Txt` and `Icon`: frame 1 gems, 2 coins),
// `BtnYosouResult` (with `Icon`), `state_txt` and `log_txt`; the title and buttons on language
// frames (1 Japanese, 2 English).
std::shared_ptr<Clip> casino(bool isEnglish);

// `title_txt`, `BtnReturn`, `BtnNameSetting`, the six tabs `BtnEvent` `BtnYou` `BtnDaily`
// `BtnWeekly` `BtnTotal` `BtnDendou`, and `Loading`, which turns while a page loads. The page
// itself lies from 154 points below the top, 653 high.
std::shared_ptr<Clip> rankingPages(bool isEnglish);

// `Title`, the editable `input_txt` on its face, `Comp`, `BtnOK`, `BtnCancel` (label `_txt`) and
// `BtnClose`; the title, completion art and OK on language frames.
std::shared_ptr<Clip> nameSetting(bool isEnglish);

}  // namespace pikorin::ranking_art
