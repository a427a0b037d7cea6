#pragma once
// The draws' own pieces, by library name:
// - "MC_card": a drawn card, 176 x 228 centred on its origin: the ground `Bg` (frames 1 to 6, one
//   colour per rarity), `name_txt` at the top, `star_txt` under it, `count_txt` at the bottom and
//   the mark `New` at the top left (frame 1 the new mark, frame 2 the evolution mark, hidden until
//   a card shows it). The character art goes on it at (0, 15).
// - "MC_BtnOKLarge": the large button of SKIP and of a result's OK (label `_txt`).
// And the parts a gacha panel adds to the two-button dialog's gacha body (frame 2).

#include <memory>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/text_field.h"

namespace pikorin {

void addGachaClips(ClipLibrary& library);

// The panel's height and where its rows of buttons sit, in the body's coordinates.
inline constexpr double kGachaPanelHeight = 900;
inline constexpr double kGachaTicketRowY = 228;
inline constexpr double kGachaBatchRowY = 322;
inline constexpr double kGachaPaidRowY = 410;

// Adds to a dialog body on its gacha frame the buttons every gacha panel has: `Btn12`,
// `BtnMugen` (hidden), `BtnShinka` and the ticket buttons `BtnPuchi`, `BtnOK2` and `BtnOK3`
// (hidden; the panel wires them, in place of the dialog's own second OK); moves the dialog's
// `BtnCancel` and `BtnOK` into the panel's bottom row and stretches its box.
void addGachaPanelButtons(Clip& dialog, bool isEnglish);

// Writes a text of the draws' art and keeps it centred, across and down, on the spot the art
// gave it (a label of a button sits on the button's middle).
void setGachaText(const std::shared_ptr<TextField>& txt, const std::string& html);

// The character panel's inner body `Body`: `title_txt`, the nine slot markers `pos1` to `pos9`
// (each shows its character art, named `Chara` and the slot number, at a well's size) with their
// texts `Txt1` to `Txt9`, and the rule text `Detail`.
std::shared_ptr<Clip> makeCharaLineupBody();

}  // namespace pikorin
