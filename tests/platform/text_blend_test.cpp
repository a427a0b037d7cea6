// Upright unscaled text on the software screen is blended into the frame's pixels by the game;
// everywhere else the renderer copies glyphs. Both must give the very same picture.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

std::shared_ptr<TextField> text(const std::string& html, double size, std::uint32_t colour, double x, double y) {
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({size, colour, false});
  t->setAutoSize(AutoSize::Left);
  t->setHtmlText(html);
  t->x = x;
  t->y = y;
  return t;
}

class TextBlend : public testing::RenderFixture {
 protected:
  TextBlend() : RenderFixture(240, 200) {}

  // A striped background with texts of every kind of paint over it: run colours and bold, white,
  // half transparent, brightened (a colour offset added), tinted, glowing, masked, on fractional
  // places and cut by the edge of the screen.
  void buildScene() {
    auto back = std::make_shared<Shape>();
    for (int i = 0; i < 12; ++i) {
      back->beginFill(0x204060 + static_cast<std::uint32_t>(i) * 0x131107);
      back->drawRect(i * 20, 0, 20, 200);
    }
    stage->addChild(back);
    stage->addChild(text("Stage <font color='#E0407A'>12</font> <b>bold</b>", 18, 0x222222, 4.4, 2.6));
    stage->addChild(text("コイン 1234567", 16, 0xFFFFFF, 10, 26));
    auto faded = text("faded ﾌｪｰﾄﾞ", 20, 0x2AA876, 6, 48);
    faded->alpha = 0.45;
    stage->addChild(faded);
    auto bright = text("bright", 20, 0x3050A0, 120, 48);
    bright->brightness = 0.6;
    stage->addChild(bright);
    auto dark = text("dark", 20, 0xF0E0A0, 180, 76);
    dark->brightness = -0.5;
    stage->addChild(dark);
    auto tinted = text("tinted", 20, 0x808080, 6, 76);
    tinted->tint = 0xFF8000;
    stage->addChild(tinted);
    auto glowing = text("glow", 24, 0xFFFFFF, 90, 76);
    glowing->glow = Glow{0x00FFFF, 1, 3, 3, 3333, 1};
    stage->addChild(glowing);
    auto masked = std::make_shared<Clip>();
    masked->addChild(text("masked text ￣＿│", 22, 0xFFFF00, 0, 0));
    masked->x = 20;
    masked->y = 110;
    auto mask = std::make_shared<Shape>();
    mask->beginFill(0);
    mask->drawRect(30, 114, 90, 12);
    stage->addChild(mask);
    masked->mask = mask;
    stage->addChild(masked);
    stage->addChild(text("cut at the edge of the screen", 20, 0xFFFFFF, 150, 185));
    auto inner = std::make_shared<Clip>();
    inner->alpha = 0.7;
    inner->brightness = 0.3;
    inner->addChild(text("<font color='#FF0000'>red</font> in a clip", 18, 0x000000, 0, 0));
    inner->x = 8;
    inner->y = 140;
    stage->addChild(inner);
  }
};

TEST_F(TextBlend, BlendedTextLooksExactlyAsTheRenderersCopies) {
  buildScene();
  const BitmapData blended = frame();
  // The same screen drawn by a renderer that does not know its pixels copies every glyph.
  renderer = std::make_unique<SceneRenderer>(screen.renderer(), font);
  const BitmapData copied = frame();
  ASSERT_EQ(blended.pixels().size(), copied.pixels().size());
  long differing = 0;
  for (std::size_t i = 0; i < blended.pixels().size(); i += 4)
    if (!std::equal(blended.pixels().begin() + static_cast<std::ptrdiff_t>(i), blended.pixels().begin() + static_cast<std::ptrdiff_t>(i) + 4,
                    copied.pixels().begin() + static_cast<std::ptrdiff_t>(i)) &&
        differing++ < 5) {
      const int x = static_cast<int>(i / 4) % blended.width(), y = static_cast<int>(i / 4) / blended.width();
      ADD_FAILURE() << "at " << x << "," << y << ": blended " << testing::pixelAt(blended, x, y) << ", copied "
                    << testing::pixelAt(copied, x, y);
    }
  EXPECT_EQ(differing, 0);
  // Something was drawn at all: the white label stands out from the stripes.
  int bright = 0;
  for (int x = 10; x < 120; ++x)
    for (int y = 26; y < 44; ++y) bright += testing::pixelAt(blended, x, y).near(testing::rgb(0xFFFFFF), 0);
  EXPECT_GT(bright, 20);
}

}  // namespace
}  // namespace pikorin
