#pragma once
// Builders of the common pieces every screen is made of, in the game's look (palette.h): boxes,
// pill buttons with their labels, the round close button, header ribbons, the dim behind modal
// boxes. Each piece is centred on its origin, so screens place it by its middle.
//
// Labels are HTML text fields named "_txt", centred on the piece's origin (CenteringTxt keeps them
// so when a screen writes another label). A piece whose label differs by language has two frames,
// frame 1 Japanese and frame 2 English, each with its own "_txt"; it starts on the run's language.

#include <memory>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/palette.h"

namespace pikorin::style {

TextStyle textStyle(double size, std::uint32_t colour = kText, bool bold = false);

// A centred auto-size HTML label, its text centred on (0, 0). Labels never take the pointer.
std::shared_ptr<TextField> label(const std::string& html, double size = kTextBody, std::uint32_t colour = kText,
                                 bool bold = false);

// A rounded box w x h centred on its origin: a soft shadow, a light rim, the face and an inner well.
std::shared_ptr<Clip> panel(double w, double h);

// A pill button centred on its origin. Equal labels give one "_txt" on every frame.
std::shared_ptr<Clip> button(ButtonLook look, const std::string& labelJa, const std::string& labelEn,
                             bool isEnglish, double w = kButtonWidth, double h = kButtonHeight);

// The turning halo behind a draw: the ray layers "GokouL" and "GokouR" around its origin.
std::shared_ptr<Clip> halo();

// The round close button with its cross, centred on its origin.
std::shared_ptr<Clip> closeButton();
// Adds a close button named "BtnClose" inside the top right corner (right, top) of a box, inset
// by `inset` on both sides.
std::shared_ptr<Clip> addCloseButton(Clip& box, double right, double top, double inset = 18);

// A header ribbon w wide with its title, centred on its origin.
std::shared_ptr<Clip> header(double w, const std::string& titleJa, const std::string& titleEn, bool isEnglish);

// The dim over the whole 640 x 960 screen behind a modal box; (ox, oy) is where the screen's
// top-left corner lies in the coordinates of the piece that holds it.
std::shared_ptr<Shape> backdrop(double ox, double oy);

// The white face behind an editable text field, w x h from its top-left corner.
std::shared_ptr<Shape> inputFace(double w, double h);

// Registers the pieces by library name, on the run's language:
// "MC_Panel" (a 560 x 400 box), "MC_BtnOK" ("OK"), "MC_BtnYes" (はい / Yes), "MC_BtnBack"
// (もどる / Back), "MC_BtnLater" (あとで / Later), "MC_BtnClose", "MC_Header" (a 560 wide ribbon
// whose title the screen writes), and the vertical list's row "MC_questList" (quest_list_clip.h).
void addStyleClips(ClipLibrary& library, bool isEnglish);

// Names a piece of art and puts it at (x, y) in its parent, for art built as a list of parts.
template <class Piece>
std::shared_ptr<Piece> place(std::shared_ptr<Piece> piece, const std::string& name, double x, double y) {
  piece->name = name;
  piece->x = x;
  piece->y = y;
  return piece;
}

}  // namespace pikorin::style
