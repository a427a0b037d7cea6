#pragma once
// A headless screen with the renderer and the game font, for tests that look at drawn pixels.
// The screen is cleared to opaque black before each frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "platform/font_locator.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "platform/ttf_measurer.h"

namespace pikorin::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool near(Rgba o, int tolerance = 2) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
           std::abs(a - o.a) <= tolerance;
  }
};
inline std::ostream& operator<<(std::ostream& os, Rgba c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
inline Rgba rgb(std::uint32_t c, int a = 255) {
  return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF), a};
}
inline Rgba pixelAt(const BitmapData& b, int x, int y) {
  const std::uint8_t* p = b.pixels().data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width()) + static_cast<std::size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Pixels that differ at all between two frames of the same size, with the first one found.
struct Difference {
  long pixels = 0;
  int x = -1, y = -1;
};
inline Difference differenceOf(const BitmapData& a, const BitmapData& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!pixelAt(a, x, y).near(pixelAt(b, x, y), 0) && d.pixels++ == 0) d.x = x, d.y = y;
  return d;
}

// A rounded panel with a dark rim, as the game's boxes are drawn.
inline std::shared_ptr<Shape> roundedPanel(std::uint32_t colour, double w, double h) {
  auto s = std::make_shared<Shape>();
  s->beginFill(colour);
  s->lineStyle(2, 0x203040);
  s->drawRoundRect(0, 0, w, h, 8);
  return s;
}

class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(int w = 200, int h = 150) : screen(w, h, true) {
    font = std::make_shared<TtfText>(findGameFont());
    previousMeasurer = setTextMeasurer(std::make_shared<TtfMeasurer>(font));
    renderer = std::make_unique<SceneRenderer>(screen, font);
  }
  ~RenderFixture() override {
    renderer.reset();
    setTextMeasurer(previousMeasurer);
  }
  void SetUp() override {
    ASSERT_TRUE(screen.ok()) << screen.error();
    ASSERT_TRUE(font->ok()) << "the game font IPA P Gothic (fonts-ipafont-gothic) is needed to draw";
  }

  // Draws the stage as one frame and reads it back.
  const BitmapData& frame() {
    screen.beginFrame();
    renderer->draw(*stage);
    screen.present();
    EXPECT_TRUE(screen.readFrame(shot)) << screen.error();
    return shot;
  }
  Rgba at(int x, int y) { return pixelAt(shot, x, y); }

  SdlScreen screen;
  std::shared_ptr<TtfText> font;
  std::shared_ptr<const TextMeasurer> previousMeasurer;
  std::unique_ptr<SceneRenderer> renderer;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  BitmapData shot{0, 0};
};

// A renderer of its own on a screen, with nothing drawn before: what a frame looks like drawn
// from scratch.
struct SceneRendererOn {
  SceneRendererOn(SdlScreen& screen, const std::shared_ptr<TtfText>& font) : screen(screen), renderer(screen, font) {}
  const BitmapData& frame(const DisplayObject& top) {
    screen.beginFrame();
    renderer.draw(top);
    screen.present();
    EXPECT_TRUE(screen.readFrame(shot)) << screen.error();
    return shot;
  }
  SdlScreen& screen;
  SceneRenderer renderer;
  BitmapData shot{0, 0};
};

}  // namespace pikorin::testing
