#pragma once
// The collection book's panel `ZukanPanel` drawn in the game's look, with the named children the
// book works on. Its origin is the middle of the screen; it comes hidden.
//
// - `Chara1` ... `Chara6`: the six cards, two rows of three above the tab bar, each a slot whose
//   content is 440 x 580 at scale 1 (placed smaller): `Bg` (the card, 270 x 390, a frame per
//   rarity), `Rare` (frames 1-5, with a `Body` by language), `name_txt`, `count_txt`,
//   `skill_txt`, `Question`, `BtnCopy` and `BtnAvatar` (frame 1 Japanese, 2 English; the
//   avatar button's `Body`: frame 1 not the avatar, frame 2 the avatar).
// - `BtnL`, `BtnR`, `BtnShare`; `Bar` with `Base` and the knob `Nob` (as wide as the bar);
//   `pos_face`; the zoom's backdrop `ZoomPanel`; the certificate `Syouzyou` (`title_txt`,
//   `name_txt`, `body_txt`, `date_txt`, the grey cover `Gray`); the plaque `ALL_AA` with its own
//   `Gray`; and the texts `page_txt`, `title_txt`, `per2_txt`, `per_txt`.

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin::book_art {

// Where the panel sits on the root: the middle of the screen.
inline constexpr double kPanelX = 320, kPanelY = 480;
// The card's size at scale 1, and its content's.
inline constexpr double kCardW = 270, kCardH = 390;
inline constexpr double kSlotW = 440, kSlotH = 580;

std::shared_ptr<Clip> zukanPanel(bool isEnglish);

}  // namespace pikorin::book_art
