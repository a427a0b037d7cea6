/*
 * Looks up easing curves by name and compares them at five points, so a name tied to the wrong
 * curve or a bent formula shows. Back and elastic curves pass beyond 0 or 1 on their way, so
 * values there must not be clamped.
 */
#include "core/ui/tween/easing.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

TEST(Easing, NamedCurvesAtFixedPoints) {
  struct Case {
    const char* name;
    double at25, at50, at75;
  } cases[] = {
      {"easeNone", 0.25, 0.5, 0.75},
      {"easeInQuad", 0.0625, 0.25, 0.5625},
      {"easeOutQuad", 0.4375, 0.75, 0.9375},
      {"easeInOutQuad", 0.125, 0.5, 0.875},
      {"easeOutInQuad", 0.375, 0.5, 0.625},
      {"easeOutExpo", 0.823223, 0.96875, 0.994476},
      {"easeInOutExpo", 0.015625, 0.5, 0.984375},
      {"easeInBack", -0.064137, -0.087698, 0.182590},
      {"easeOutBack", 0.817410, 1.087698, 1.064137},
      {"easeInOutBack", -0.099682, 0.5, 1.099682},
      {"easeOutBounce", 0.472656, 0.765625, 0.972656},
      {"easeOutElastic", 0.911612, 1.015625, 1.005524},
  };
  for (const auto& c : cases) {
    const EasingFn f = easingByName(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_NEAR(f(0), 0, 1e-9) << c.name;
    // The end must be exact: the plain formula of easeOutExpo, 1 - 2^(-10 t), reaches just 0.99902
    // at t = 1.
    EXPECT_NEAR(f(1), 1, 1e-9) << c.name;
    EXPECT_NEAR(f(0.25), c.at25, 1e-5) << c.name;
    EXPECT_NEAR(f(0.5), c.at50, 1e-5) << c.name;
    EXPECT_NEAR(f(0.75), c.at75, 1e-5) << c.name;
  }
}

TEST(Easing, UnknownNameHasNoCurveAndTheDefaultIsEaseOutQuad) {
  EXPECT_EQ(easingByName("easeSideways"), nullptr);
  EXPECT_EQ(easingByName(""), nullptr);
  // Compares the functions themselves, not their values, so the default must be the very curve the
  // name gives.
  EXPECT_EQ(kDefaultEasing, easingByName("easeOutQuad"));
}

}  // namespace
}  // namespace pikorin
