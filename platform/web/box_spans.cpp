/*
 * Works out, row by row, which pixels a box with rounded corners covers. rowSpan first shrinks
 * radii that don't fit, then uses inset to find how far the corners on that row push its two ends
 * inwards. No state is kept between calls.
 */
#include "platform/web/box_spans.h"

#include <algorithm>
#include <cmath>

namespace pikorin {
namespace {

CornerRadii fitted(const PixelBox& box, CornerRadii r) {
  double scale = 1.0;
  auto limit = [&](int a, int b, int side) {
    // The tightest side sets one factor for all eight radii, so corners keep their proportions:
    // two radii of 30 on a side of 30 give 0.5, and each becomes 15.
    if (a + b > side && a + b > 0) scale = std::min(scale, static_cast<double>(side) / (a + b));
  };
  limit(r.topLeftX, r.topRightX, box.width);
  limit(r.bottomLeftX, r.bottomRightX, box.width);
  limit(r.topLeftY, r.bottomLeftY, box.height);
  limit(r.topRightY, r.bottomRightY, box.height);
  if (scale < 1.0) {
    for (int* v : {&r.topLeftX, &r.topLeftY, &r.topRightX, &r.topRightY, &r.bottomRightX, &r.bottomRightY,
                   &r.bottomLeftX, &r.bottomLeftY})
      *v = static_cast<int>(*v * scale);
  }
  return r;
}

// How far a corner of radii (rx, ry) pulls the row in, `dy` pixels from the corner's straight
// edge (the row's centre is measured).
int inset(int rx, int ry, double dy) {
  if (rx <= 0 || ry <= 0 || dy <= 0) return 0;
  const double t = std::min(1.0, dy / ry);
  // This follows the ellipse x²/rx² + y²/ry² = 1: with both radii 10 and dy 6, t is 0.6, the root
  // 0.8 and the inset 2.
  return static_cast<int>(std::lround(rx - rx * std::sqrt(1.0 - t * t)));
}

}  // namespace

Span rowSpan(const PixelBox& box, CornerRadii radii, int y) {
  if (y < box.y || y >= box.y + box.height || box.width <= 0) return {0, 0};
  const CornerRadii r = fitted(box, radii);
  const double centre = y + 0.5;
  const double fromTop = box.y - centre;  // negative inside
  const double fromBottom = centre - (box.y + box.height);
  int left = 0, right = 0;
  // In the top row of a box with radii of 10, dy is 9.5 and the row loses 7 pixels at this end.
  if (centre < box.y + r.topLeftY) left = std::max(left, inset(r.topLeftX, r.topLeftY, r.topLeftY + fromTop));
  if (centre > box.y + box.height - r.bottomLeftY)
    left = std::max(left, inset(r.bottomLeftX, r.bottomLeftY, r.bottomLeftY + fromBottom));
  if (centre < box.y + r.topRightY) right = std::max(right, inset(r.topRightX, r.topRightY, r.topRightY + fromTop));
  if (centre > box.y + box.height - r.bottomRightY)
    right = std::max(right, inset(r.bottomRightX, r.bottomRightY, r.bottomRightY + fromBottom));
  return {box.x + left, box.x + box.width - right};
}

CornerRadii innerRadii(const CornerRadii& o, int left, int top, int right, int bottom) {
  // A border wider than the radius leaves a square inner corner: radius 6 less width 8 gives 0,
  // not -2.
  auto less = [](int r, int w) { return std::max(0, r - w); };
  return {less(o.topLeftX, left),      less(o.topLeftY, top),        less(o.topRightX, right),
          less(o.topRightY, top),      less(o.bottomRightX, right),  less(o.bottomRightY, bottom),
          less(o.bottomLeftX, left),   less(o.bottomLeftY, bottom)};
}

}  // namespace pikorin
