// The card's fit of an art (width x height, centred on its origin) and the zoomed card's scale.
#include <gtest/gtest.h>

#include "book/art_fit.h"

namespace pikorin::book {
namespace {

TEST(BookArtFit, ScalesByTheBoxAndTheZoom) {
  struct Case {
    double w, h;
    double fitted;
    double zoomedHeight;
  };
  for (const Case& c : {Case{510, 200, 0.5, 150}, {300, 400, 0.75, 380}, {600, 320, 0.425, 204}, {100, 600, 0.5, 380},
                        {200, 250, 1, 225}}) {
    const Box box = Box::of(-c.w / 2, -c.h / 2, c.w, c.h);
    const double fitted = fittedScale(box);
    EXPECT_DOUBLE_EQ(fitted, c.fitted) << c.w << " x " << c.h;
    EXPECT_NEAR(c.h * zoomedScale(box, fitted), c.zoomedHeight, 1e-9) << c.w << " x " << c.h;
  }
}

// An art drawn off its origin is fitted by its larger half, as if it reached as far the other way.
TEST(BookArtFit, AnOffCentreArtIsFittedByItsLargerHalf) {
  EXPECT_DOUBLE_EQ(fittedScale(Box::of(-50, -100, 250, 200)), 255.0 / 400);
  EXPECT_DOUBLE_EQ(fittedScale(Box::of(-100, -50, 200, 250)), 300.0 / 400);
}

}  // namespace
}  // namespace pikorin::book
