// Upright fills written straight into the software screen's pixels must leave exactly what the
// renderer's own fills and copies leave, for every alpha, under clips and over any colour.
#include <gtest/gtest.h>

#include "core/ui/display/shape.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

class PixelFill : public testing::RenderFixture {};

TEST_F(PixelFill, ShowsWhatTheRenderersOwnFillsShow) {
  const double alphas[] = {1, 0.996, 0.8, 0.5, 0.25, 0.01};
  for (double alpha : alphas) {
    SCOPED_TRACE(alpha);
    stage = std::make_shared<Stage>();
    // Stripes of colours to blend over, then panels and boxes at the alpha, one masked.
    for (int i = 0; i < 8; ++i) {
      auto stripe = std::make_shared<Shape>();
      stripe->beginFill(0x102030u * static_cast<std::uint32_t>(i + 1) ^ 0xF0A050u);
      stripe->drawRect(i * 25, 0, 25, 150);
      stage->addChild(stripe);
    }
    for (int i = 0; i < 4; ++i) {
      auto s = std::make_shared<Shape>();
      s->beginFill(0xE04080u + static_cast<std::uint32_t>(i) * 0x203010u, alpha);
      s->lineStyle(2, 0x203040, alpha);
      s->drawRoundRect(0, 0, 70, 40, 10);
      s->beginFill(0x40E0C0, alpha);
      s->drawRect(10, 50, 30, 20);
      s->x = 15 + i * 45.3, s->y = 10 + i * 17.6;
      s->alpha = i == 3 ? 0.7 : 1;
      stage->addChild(s);
    }
    auto window = std::make_shared<Shape>();
    window->beginFill(0xFFFFFF);
    window->drawRect(120, 20, 50, 60);
    stage->addChild(window);
    stage->getChildAt(9)->mask = window;
    const BitmapData direct = frame();
    // The same screen drawn by a renderer that is not given its pixels: the renderer's own fills.
    SceneRenderer own(screen.renderer(), font);
    screen.beginFrame();
    own.draw(*stage);
    screen.present();
    BitmapData expected(0, 0);
    ASSERT_TRUE(screen.readFrame(expected)) << screen.error();
    long off = 0;
    int fx = -1, fy = -1;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if (!testing::pixelAt(direct, x, y).near(testing::pixelAt(expected, x, y), 0) && off++ == 0) fx = x, fy = y;
    EXPECT_EQ(off, 0) << "first at (" << fx << "," << fy << "): " << testing::pixelAt(direct, fx, fy) << " instead of "
                      << testing::pixelAt(expected, fx, fy);
  }
}

}  // namespace
}  // namespace pikorin
