#pragma once
// Small pieces the battle screen and the tab bar are drawn from, in the game's look
// (core/ui/style/palette.h): rimmed HUD texts, clips by language, round buttons and the coin.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"

namespace pikorin::battle_art {

// A text the game rewrites, in bold letters with a solid ink rim so it reads on the sky, the
// ground and the boxes alike. It sizes itself to its text: anchor Center keeps x as its middle,
// Left as its left edge, Right as its right edge; y is the middle of its first line. It never
// takes the pointer.
std::shared_ptr<TextField> hudText(const std::string& name, double size, std::uint32_t colour, AutoSize anchor,
                                   double x, double y, const std::string& html = "");

// The y at which a field of that text size has the middle of its first line on y.
double topForMiddle(double size, double middleY);

// An empty clip with a name and a place: a holder the game fills, or a piece still to be drawn.
std::shared_ptr<Clip> holder(const std::string& name, double x = 0, double y = 0);

// A clip whose frame 1 holds the Japanese piece and frame 2 the English one, shown on the run's
// language; make builds the piece of one language.
std::shared_ptr<Clip> byLanguage(const std::string& name, const std::function<DisplayPtr(bool isEnglish)>& make,
                                 bool isEnglish);

// A label centred on its clip's origin, in each language on its frame (byLanguage).
std::shared_ptr<Clip> languageLabel(const std::string& name, const std::string& ja, const std::string& en,
                                    double size, std::uint32_t colour, bool isEnglish);

// The face of a round button of radius r centred on the origin: a dark rim, a lip and the face
// with a highlight, in the colours of a style button look.
void drawRoundButton(Shape& s, double r, std::uint32_t face, std::uint32_t lip, std::uint32_t shine);

// A gold coin of radius r centred on (cx, cy).
void drawCoin(Shape& s, double cx, double cy, double r);

// A star of n points between the radii inner and outer, centred on (cx, cy), first point up.
void drawStar(Shape& s, double cx, double cy, double outer, double inner, int points);

}  // namespace pikorin::battle_art
