#pragma once
// The rows of a box with rounded (elliptic) corners, as horizontal spans: how backgrounds and
// borders with border-radius are filled without a path rasteriser.

namespace pikorin {

struct CornerRadii {
  int topLeftX = 0, topLeftY = 0;
  int topRightX = 0, topRightY = 0;
  int bottomRightX = 0, bottomRightY = 0;
  int bottomLeftX = 0, bottomLeftY = 0;
};

// A rectangle of whole pixels on a page canvas.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixels [left, right) of row `y` inside the box; left >= right when the row misses it.
// Radii too large for the box are scaled down together, as CSS does.
struct Span {
  int left = 0;
  int right = 0;
  bool empty() const { return left >= right; }
};
Span rowSpan(const PixelBox& box, CornerRadii radii, int y);

// The radii of the inner edge of a border: the outer radii less the border widths.
CornerRadii innerRadii(const CornerRadii& outer, int left, int top, int right, int bottom);

}  // namespace pikorin
