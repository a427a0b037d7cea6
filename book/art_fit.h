#pragma once
// How a character's art is sized on a card of the book: fitted into the card's art box, and
// enlarged on the zoomed card within the zoom's height.

#include "core/ui/display/geometry.h"

namespace pikorin::book {

inline constexpr double kFitW = 255, kFitH = 300;
inline constexpr double kZoomMaxH = 380;

// The scale that fits art with these bounds (its own coordinates, around its origin) into the
// box: the box is measured from the origin both ways, so an art drawn off-centre is fitted by
// its larger half.
double fittedScale(const Box& bounds);
// The zoomed card's scale of the same art: half as large again as fitted (an art small enough to
// need no fit a little smaller, 0.9), at most kZoomMaxH tall.
double zoomedScale(const Box& bounds, double fitted);

}  // namespace pikorin::book
