/*
 * Checks the row-by-row geometry of boxes with rounded corners: for a box, its corner radii and a
 * row, which pixels the row covers. Expected spans are worked out by hand or compared with each
 * other by symmetry. The radii left inside a border are checked as well.
 */
#include "platform/web/box_spans.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

CornerRadii all(int r) { return {r, r, r, r, r, r, r, r}; }

TEST(BoxSpans, SquareCornersCoverWholeRowsInsideTheBoxOnly) {
  // The box is x, y, width, height, so it holds rows 20 to 24. The right end of a span is
  // exclusive: 10 + 30 = 40.
  const PixelBox box{10, 20, 30, 5};
  EXPECT_TRUE(rowSpan(box, {}, 19).empty());
  EXPECT_TRUE(rowSpan(box, {}, 25).empty());
  for (int y = 20; y < 25; ++y) {
    const Span s = rowSpan(box, {}, y);
    EXPECT_EQ(s.left, 10);
    EXPECT_EQ(s.right, 40);
  }
}

TEST(BoxSpans, RoundedCornersPullTheEndRowsInSymmetrically) {
  const PixelBox box{0, 0, 40, 40};
  const Span top = rowSpan(box, all(10), 0);
  EXPECT_EQ(top.left, 7);  // 10 - 10 * sqrt(1 - 0.95^2), rounded
  EXPECT_EQ(top.right, 33);
  // Row 20 lies between the corner bands (rows 0 to 9 and 30 to 39), so nothing is cut off.
  const Span middle = rowSpan(box, all(10), 20);
  EXPECT_EQ(middle.left, 0);
  EXPECT_EQ(middle.right, 40);
  for (int y = 0; y < 40; ++y) {
    const Span a = rowSpan(box, all(10), y);
    const Span b = rowSpan(box, all(10), 39 - y);
    EXPECT_EQ(a.left, b.left) << y;
    EXPECT_EQ(a.right, 40 - a.left) << y;
    EXPECT_EQ(a.right, b.right) << y;
  }
  // Only the top-left corner rounded: the right end of the top row stays square.
  CornerRadii one{};
  one.topLeftX = one.topLeftY = 10;
  EXPECT_EQ(rowSpan(box, one, 0).left, 7);
  EXPECT_EQ(rowSpan(box, one, 0).right, 40);
  EXPECT_EQ(rowSpan(box, one, 39).left, 0);
}

TEST(BoxSpans, RadiiTooLargeForTheBoxShrinkToACircle) {
  const PixelBox box{0, 0, 40, 40};
  // Two radii of 100 need 200 pixels on a 40-pixel side, so they shrink by 40 / 200 to 20.
  const Span huge = rowSpan(box, all(100), 0);
  const Span circle = rowSpan(box, all(20), 0);
  EXPECT_EQ(huge.left, circle.left);
  EXPECT_EQ(huge.right, circle.right);
  EXPECT_GT(circle.left, 10);
}

TEST(BoxSpans, InnerRadiiAreTheOuterLessTheBorderAndNeverNegative) {
  // The borders come in the order left, top, right, bottom. The right border of 12 is wider than
  // the radius of 10, so that radius stops at 0.
  const CornerRadii inner = innerRadii(all(10), 2, 4, 12, 0);
  EXPECT_EQ(inner.topLeftX, 8);
  EXPECT_EQ(inner.topLeftY, 6);
  EXPECT_EQ(inner.topRightX, 0);
  EXPECT_EQ(inner.bottomRightY, 10);
}

}  // namespace
}  // namespace pikorin
