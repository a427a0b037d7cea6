/*
 * Builds small display trees, draws them with the fixture's renderer and checks single pixels
 * whose expected colours are worked out by hand. The fixture's frame() draws the stage and stores
 * the picture that at() reads, so a change to the tree shows in at() only after another frame().
 * Other tests read the renderer's counters to see whether texts and caches are redrawn, compare
 * frame looks, or capture an object into a bitmap of its own.
 */
#include "platform/scene_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ui/display/bitmap.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

using testing::Rgba;
using testing::rgb;

// The screen is cleared to this colour before each frame, so a black pixel stands for nothing
// drawn there.
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};

// The position goes into the drawn outline, not into the object's x and y. The object's origin
// therefore stays at its parent's origin, and a test can still set x and y on top.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->beginFill(color, alpha);
  s->drawRect(x, y, w, h);
  return s;
}

std::shared_ptr<BitmapData> solidBitmap(int w, int h, std::uint32_t color) {
  auto d = std::make_shared<BitmapData>(w, h);
  for (std::size_t i = 0; i < d->pixels().size(); i += 4) {
    // Bytes lie in the order R, G, B, A, and each cast keeps the low eight bits: 0xC86400 gives
    // 200, 100, 0.
    d->pixels()[i] = static_cast<std::uint8_t>(color >> 16);
    d->pixels()[i + 1] = static_cast<std::uint8_t>(color >> 8);
    d->pixels()[i + 2] = static_cast<std::uint8_t>(color);
    d->pixels()[i + 3] = 255;
  }
  return d;
}

using SceneRenderer_ = testing::RenderFixture;

TEST_F(SceneRenderer_, TransformsComposeDownTheTree) {
  auto parent = std::make_shared<Container>();
  parent->x = 100;
  parent->y = 50;
  parent->scaleX = parent->scaleY = 2;
  parent->rotation = 90;  // clockwise: local +x points down the screen
  parent->addChild(rect(0, 0, 20, 5, 0xFF0000));
  stage->addChild(parent);
  frame();
  // Local (10, 2.5) -> rotated (-2.5, 10) -> scaled (-5, 20) -> placed (95, 70).
  EXPECT_TRUE(at(95, 70).near(kRed)) << at(95, 70);
  // Near the far end of the strip: the offset (-8, 38) halves to (-4, 19) and turns back to local
  // (19, 4), just inside the 20 by 5 rectangle.
  EXPECT_TRUE(at(92, 88).near(kRed)) << at(92, 88);
  EXPECT_TRUE(at(120, 55).near(kBlack)) << "drawn where it would be unturned";
  EXPECT_TRUE(at(101, 70).near(kBlack)) << "drawn right of the parent's origin";
}

TEST_F(SceneRenderer_, ShapesFillTheirOutlinesOnly) {
  auto s = std::make_shared<Shape>();
  s->beginFill(0x00FF00);
  // An L: the notch at the top right stays empty.
  s->drawPolygon({{10, 10}, {30, 10}, {30, 30}, {50, 30}, {50, 50}, {10, 50}});
  // Set after the polygon, so that the circle has an outline; noLine() ends it before the rounded
  // box.
  s->lineStyle(4, 0x0000FF);
  s->beginFill(0xFF0000);
  s->drawCircle(120, 40, 20);
  s->noLine();
  s->beginFill(0xFFFF00);
  s->drawRoundRect(10, 80, 60, 40, 15);
  stage->addChild(s);
  frame();
  EXPECT_TRUE(at(20, 40).near(rgb(0x00FF00)));
  EXPECT_TRUE(at(45, 15).near(kBlack)) << "the notch is filled";
  EXPECT_TRUE(at(45, 40).near(rgb(0x00FF00)));
  EXPECT_TRUE(at(120, 40).near(kRed));
  EXPECT_TRUE(at(120, 20).near(rgb(0x0000FF))) << "outline on the circle's edge";
  EXPECT_TRUE(at(120, 15).near(kBlack));
  EXPECT_TRUE(at(145, 40).near(kBlack));
  EXPECT_TRUE(at(40, 100).near(rgb(0xFFFF00)));
  // One pixel in from the box's corner at (10, 80). The same column is filled halfway down the
  // straight side, which the last check shows.
  EXPECT_TRUE(at(11, 81).near(kBlack)) << "the corner is not rounded";
  EXPECT_TRUE(at(11, 100).near(rgb(0xFFFF00)));
}

TEST_F(SceneRenderer_, AlphaMultipliesDownTheTreeAndHiddenOrMaskingObjectsDoNotShow) {
  auto half = std::make_shared<Container>();
  half->alpha = 0.5;
  half->addChild(rect(0, 0, 20, 20, 0xFFFFFF, 0.5));
  stage->addChild(half);
  auto hidden = rect(30, 0, 20, 20, 0xFFFFFF);
  hidden->visible = false;
  stage->addChild(hidden);
  auto gone = rect(60, 0, 20, 20, 0xFFFFFF);
  gone->alpha = 0;
  stage->addChild(gone);
  // The mask limits the stripe to its box and is not drawn itself.
  auto mask = rect(100, 0, 20, 20, 0x00FF00);
  // The mask is an ordinary child of the stage as well, so it would appear in green if the
  // renderer did not leave out objects used as masks.
  stage->addChild(mask);
  auto stripe = rect(90, 5, 60, 10, 0xFF0000);
  stripe->mask = mask;
  stage->addChild(stripe);
  frame();
  // Fill alpha 0.5 times the container's 0.5 is 0.25, and white at 0.25 over black is 255 * 0.25,
  // about 64.
  EXPECT_NEAR(at(10, 10).r, 64, 2);
  EXPECT_TRUE(at(40, 10).near(kBlack));
  EXPECT_TRUE(at(70, 10).near(kBlack));
  EXPECT_TRUE(at(110, 10).near(kRed));
  EXPECT_TRUE(at(95, 10).near(kBlack)) << "drawn outside the mask";
  EXPECT_TRUE(at(130, 10).near(kBlack)) << "drawn outside the mask";
  // The stripe starts at y 5, so at y 2 only the mask's own box could leave colour.
  EXPECT_TRUE(at(110, 2).near(kBlack)) << "the mask is drawn";
}

// Brightness and tint, on each kind of drawing: a shape, a bitmap and a cached clip (both drawn
// as textures with a silhouette) and a text (a white raster).
TEST_F(SceneRenderer_, BrightnessAndTintOnEveryKindOfDrawing) {
  struct Case {
    // Positive values move each channel towards 255 and negative ones towards 0: at 0.5, 200
    // becomes 200 + 55 * 0.5 = 227.5, shown as 228. Beyond 1 or -1 the result stays white or
    // black. A tint replaces the colour first and brightness then acts on it, so 32 becomes 32 +
    // 223 * 0.5 = 143.5, shown as 144.
    double brightness;
    std::optional<std::uint32_t> tint;
    Rgba expected;  // of a colour (200, 100, 0)
  } cases[] = {
      {0, {}, {200, 100, 0, 255}},     {1, {}, {255, 255, 255, 255}},  {2, {}, {255, 255, 255, 255}},
      {0.5, {}, {228, 178, 128, 255}}, {-0.5, {}, {100, 50, 0, 255}},  {-2, {}, {0, 0, 0, 255}},
      {0, 0x2040FF, {32, 64, 255, 255}}, {0.5, 0x2040FF, {144, 160, 255, 255}},
  };
  const std::uint32_t colour = 0xC86400;
  for (const Case& c : cases) {
    // Each case starts with an empty stage and new objects, so no texture or effect of the
    // previous case can stand in for this one's.
    stage->removeChildren();
    std::vector<DisplayPtr> objects;
    objects.push_back(rect(0, 0, 30, 30, colour));
    auto bmp = std::make_shared<Bitmap>(solidBitmap(30, 30, colour));
    bmp->x = 40;
    objects.push_back(bmp);
    auto cached = std::make_shared<Container>();
    cached->addChild(rect(0, 0, 30, 30, colour));
    cached->x = 80;
    cached->cacheAsBitmap = true;
    objects.push_back(cached);
    auto text = std::make_shared<TextField>();
    text->setDefaultStyle({40, colour, true});
    text->setAutoSize(AutoSize::Left);
    // The solid glyph gives the sample point full ink, without antialiased edges that would mix in
    // the background.
    text->setText("\u25A0");  // a filled square
    text->x = 120;
    objects.push_back(text);
    for (auto& o : objects) {
      o->brightness = c.brightness;
      o->tint = c.tint;
      stage->addChild(o);
    }
    frame();
    const std::string what = "brightness " + std::to_string(c.brightness) + (c.tint ? " with a tint" : "");
    EXPECT_TRUE(at(15, 15).near(c.expected, 3)) << what << ": shape " << at(15, 15);
    EXPECT_TRUE(at(55, 15).near(c.expected, 3)) << what << ": bitmap " << at(55, 15);
    EXPECT_TRUE(at(95, 15).near(c.expected, 3)) << what << ": cached clip " << at(95, 15);
    EXPECT_TRUE(at(142, 26).near(c.expected, 3)) << what << ": text " << at(142, 26);
  }
}

TEST_F(SceneRenderer_, ColourEffectsOfAContainerReachItsChildren) {
  auto parent = std::make_shared<Container>();
  parent->addChild(rect(0, 0, 20, 20, 0xC86400));
  auto inner = rect(30, 0, 20, 20, 0xC86400);
  inner->brightness = -0.5;  // (100, 50, 0), then the parent's tint over it
  parent->addChild(inner);
  parent->tint = 0x00FF00;
  parent->brightness = 0;
  stage->addChild(parent);
  frame();
  EXPECT_TRUE(at(10, 10).near(rgb(0x00FF00)));
  EXPECT_TRUE(at(40, 10).near(rgb(0x00FF00))) << "an outer tint covers every inner effect";
  // With the tint gone, the inner brightness shows again and the parent's multiplies it: 200 * 0.5
  // * 0.5 = 50 and 100 * 0.5 * 0.5 = 25, while the plain child is halved once.
  parent->tint.reset();
  parent->brightness = -0.5;
  frame();
  EXPECT_TRUE(at(10, 10).near({100, 50, 0, 255}, 3)) << at(10, 10);
  EXPECT_TRUE(at(40, 10).near({50, 25, 0, 255}, 3)) << "effects compose: " << at(40, 10);
}

TEST_F(SceneRenderer_, AGlowIsASolidOutlineAroundTheSilhouette) {
  auto s = rect(50, 50, 20, 20, 0xFF0000);
  s->glow = Glow{0x00FFFF, 1, 4, 4, 3333, 1};  // reaches 2 pixels out
  stage->addChild(s);
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({30, 0xFFFF00, true});
  t->setAutoSize(AutoSize::Left);
  t->setText("\u25A0");
  t->x = 100;
  t->y = 40;
  t->glow = Glow{0x00FFFF, 1, 4, 4, 3333, 1};
  stage->addChild(t);
  frame();
  EXPECT_TRUE(at(60, 60).near(kRed)) << "the content stays on top";
  // The square covers pixels 50 to 69, so a reach of 2 fills 48, 49, 70 and 71. These points lie
  // on the outermost ring.
  for (auto [x, y] : {std::pair{48, 60}, {71, 60}, {60, 48}, {60, 71}})
    EXPECT_TRUE(at(x, y).near(rgb(0x00FFFF))) << x << "," << y << " " << at(x, y);
  for (auto [x, y] : {std::pair{45, 60}, {74, 60}, {60, 45}})
    EXPECT_TRUE(at(x, y).near(kBlack)) << "the outline is wider: " << x << "," << y;
  // Around the glyph: find its left edge on its middle row and look just outside it.
  const int row = 40 + static_cast<int>(t->height() / 2);
  // The text is yellow and the glow cyan, so red tells them apart: the scan passes over the glow,
  // whose red is 0, and stops at the first glyph pixel. The limit of 160 ends it when no text is
  // drawn.
  int left = 100;
  while (left < 160 && at(left, row).r < 250) ++left;
  ASSERT_LT(left, 160) << "the text is not drawn";
  EXPECT_TRUE(at(left - 2, row).near(rgb(0x00FFFF), 8)) << at(left - 2, row);
}

TEST_F(SceneRenderer_, TextIsDrawnInTheColoursOfItsRunsAndWhereItWasMeasured) {
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({20, 0xFFFFFF, false});
  t->setAutoSize(AutoSize::Left);
  t->setHtmlText("<font color='#FF0000'>\u25A0</font><font color='#0000FF'>\u25A0</font>");
  stage->addChild(t);
  auto padded = std::make_shared<TextField>();
  padded->setDefaultStyle({16, 0xFFFFFF, false});
  padded->setAutoSize(AutoSize::Left);
  // Both lines begin with the same glyph apart from the blank, so its side bearing cancels out
  // when their first ink columns are subtracted, and only the blank's width is left.
  padded->setText("\u3000\u25A0\n\u25A0");  // a full-width blank is 16 pixels at 16
  padded->y = 60;
  stage->addChild(padded);
  frame();
  // The field stands at (0, 0) without a transform, so the layout's line and run positions are
  // screen positions too. For the padded field below, its y of 60 has to be added.
  const auto& line = t->lines()[0];
  const int mid = static_cast<int>(line.top + line.baseline - 6);
  EXPECT_TRUE(at(static_cast<int>(line.runs[0].x + line.runs[0].width / 2), mid).near(kRed, 8));
  EXPECT_TRUE(at(static_cast<int>(line.runs[1].x + line.runs[1].width / 2), mid).near(rgb(0x0000FF), 8));
  // Finds the first column at least half bright in a row. An empty row gives 100, so if both rows
  // were empty the difference would be 0 and the check would still fail.
  auto firstInk = [&](int row) {
    int x = 0;
    while (x < 100 && at(x, row).r < 128) ++x;
    return x;
  };
  const int row1 = 60 + static_cast<int>(padded->lines()[0].top + padded->lines()[0].baseline - 5);
  const int row2 = 60 + static_cast<int>(padded->lines()[1].top + padded->lines()[1].baseline - 5);
  EXPECT_EQ(firstInk(row1) - firstInk(row2), 16) << "the glyph is not where the layout put it";
}

TEST_F(SceneRenderer_, ATextIsRasterisedOncePerChange) {
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({20, 0xFFFFFF, false});
  t->setAutoSize(AutoSize::Left);
  t->setText("Pikorin");
  stage->addChild(t);
  frame();
  frame();
  t->x = 30;
  t->alpha = 0.5;
  t->brightness = 1;
  frame();
  // The counter runs on over all frames of this renderer. Three frames, one of them with a new
  // position, alpha and brightness, must share the first raster.
  EXPECT_EQ(renderer->stats().textsRasterised, 1) << "moving or colouring a text redraws its glyphs";
  t->setText("ピコリン");
  frame();
  frame();
  EXPECT_EQ(renderer->stats().textsRasterised, 2);
}

TEST_F(SceneRenderer_, ABitmapCacheIsReusedWhileOnlyTheTransformChanges) {
  auto clip = std::make_shared<Container>();
  auto body = rect(0, 0, 20, 10, 0xFF0000);
  clip->addChild(body);
  clip->cacheAsBitmap = true;
  // With this set, the cache holds the content free of the object's own scale and rotation, so the
  // changes below must not count as a new rendering.
  clip->cacheWithTransform = true;
  stage->addChild(clip);
  frame();
  clip->x = 50;
  clip->y = 40;
  clip->rotation = 90;
  clip->scaleX = 2;
  clip->alpha = 0.9;
  clip->brightness = -0.2;
  frame();
  EXPECT_EQ(renderer->stats().cachesRendered, 1);
  // Scaled by 2 along its own x and turned 90 degrees, the 20 by 10 body covers x 40 to 50 and y
  // 40 to 80, with this point at its centre. Red there is about 255 * 0.8 * 0.9 = 184.
  EXPECT_GT(at(45, 60).r, 150) << "the cache is not drawn with the object's transform: " << at(45, 60);
  EXPECT_TRUE(at(10, 5).near(kBlack));
  body->drawRect(20, 0, 10, 10);  // the content changes
  frame();
  EXPECT_EQ(renderer->stats().cachesRendered, 2);
  // Without its transform, the cache follows the shown scale and rotation.
  clip->cacheWithTransform = false;
  frame();
  // Read after a frame in the new mode, so that any rendering caused by the switch itself is not
  // counted against the move.
  const long before = renderer->stats().cachesRendered;
  clip->x = 60;
  frame();
  EXPECT_EQ(renderer->stats().cachesRendered, before) << "moving alone redraws the cache";
  clip->rotation = 45;
  frame();
  // Rotation is part of what this kind of cache holds, so turning the clip costs exactly one more
  // rendering.
  EXPECT_EQ(renderer->stats().cachesRendered, before + 1);
}

TEST_F(SceneRenderer_, CaptureDrawsTheContentWithoutTheObjectsOwnTransformAlphaOrVisibility) {
  auto source = std::make_shared<Container>();
  source->x = 70;
  source->scaleX = 3;
  source->alpha = 0.2;
  source->visible = false;
  auto child = rect(0, 0, 10, 10, 0xFF0000, 0.5);
  child->x = 2;
  source->addChild(child);
  stage->addChild(source);
  BitmapData into(20, 14);
  // The last two arguments shift the content by (1, 2). The child at x 2 therefore fills columns 3
  // to 12 and rows 2 to 11 of the bitmap.
  renderer->capture(*source, into, 1, 2);
  // Only the child's fill alpha counts: 0.5 * 255 is about 128. With the source's own 0.2
  // multiplied in, it would be about 26.
  EXPECT_TRUE(testing::pixelAt(into, 7, 7).near({255, 0, 0, 128}, 3))
      << "colours come back straight, not multiplied by alpha: " << testing::pixelAt(into, 7, 7);
  // Drawn at scale 3, the child would span columns 7 to 36 and cover this point.
  EXPECT_EQ(testing::pixelAt(into, 16, 7).a, 0) << "the source's scale was applied";
  EXPECT_EQ(testing::pixelAt(into, 2, 7).a, 0);
  // Its glow is part of its look (floating texts are drawn with theirs).
  source->glow = Glow{0x0000FF, 1, 2, 2, 3333, 1};  // one pixel out
  // An opaque square replaces the half transparent one, which gives the glow a solid edge to
  // surround. The bitmap is reused, and the outline must now fill column 2, which was empty
  // before.
  child->clear();
  child->beginFill(0xFF0000);
  child->drawRect(0, 0, 10, 10);
  renderer->capture(*source, into, 1, 2);
  EXPECT_TRUE(testing::pixelAt(into, 2, 7).near({0, 0, 255, 255}, 3)) << testing::pixelAt(into, 2, 7);
  EXPECT_EQ(testing::pixelAt(into, 0, 0).a, 0);
}

TEST_F(SceneRenderer_, NestedCachesAndCapturesLeaveTheScreenAsItWas) {
  auto outer = std::make_shared<Container>();
  auto inner = std::make_shared<Container>();
  inner->addChild(rect(0, 0, 10, 10, 0x00FF00));
  inner->x = 10;
  inner->cacheAsBitmap = true;
  outer->addChild(inner);
  outer->cacheAsBitmap = true;
  outer->x = 100;
  stage->addChild(rect(0, 0, 50, 50, 0xFF0000));
  stage->addChild(outer);
  frame();
  EXPECT_TRUE(at(115, 5).near(rgb(0x00FF00)));
  EXPECT_TRUE(at(25, 25).near(kRed));
  // Outer's x of 100 is left out of the capture but inner's 10 is kept, so the green square starts
  // at column 10 and the 12 wide copy shows only its first two columns.
  BitmapData copy(12, 12);
  renderer->capture(*outer, copy, 0, 0);
  EXPECT_TRUE(testing::pixelAt(copy, 11, 5).near(rgb(0x00FF00)));
  // Drawn again because the capture puts its picture elsewhere than on the screen; the following
  // frame must still reach the screen with everything in place.
  frame();
  EXPECT_TRUE(at(25, 25).near(kRed)) << "a capture disturbed the next frame";
  EXPECT_TRUE(at(115, 5).near(rgb(0x00FF00)));
}

TEST_F(SceneRenderer_, AFrameIsDrawnAgainOnlyWhenSomethingOnTheScreenChanged) {
  auto box = rect(10, 10, 40, 30, 0xFF0000);
  auto text = std::make_shared<TextField>();
  text->setText("Pikorin");
  auto data = solidBitmap(4, 4, 0x00FF00);
  auto picture = std::make_shared<Bitmap>(data);
  stage->addChild(box);
  stage->addChild(text);
  stage->addChild(picture);
  frame();
  // Asked with nothing altered since frame(), this has to be true; otherwise the false results
  // below would prove nothing.
  EXPECT_TRUE(renderer->showsAlready(renderer->frameLook(*stage)));
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a child moved", [&] { box->x += 1; }},
      {"a child's alpha", [&] { box->alpha = 0.5; }},
      {"a shape redrawn", [&] { box->beginFill(0x0000FF); box->drawRect(0, 0, 5, 5); }},
      {"a text changed", [&] { text->setText("ピコリン"); }},
      {"bitmap pixels touched", [&] { data->touch(); }},
      {"a child hidden", [&] { picture->visible = false; }},
      {"a child added", [&] { stage->addChild(rect(0, 0, 2, 2, 0xFFFFFF)); }},
      {"the stage itself moved", [&] { stage->y = 3; }},
  };
  // The changes add up from one round to the next. Each is checked before frame() draws it and
  // again afterwards, so every round starts from a look that the screen already shows. Touching
  // the bitmap alters no pixel value and must still count as a change.
  for (const auto& c : changes) {
    c.apply();
    EXPECT_FALSE(renderer->showsAlready(renderer->frameLook(*stage))) << c.what;
    frame();
    EXPECT_TRUE(renderer->showsAlready(renderer->frameLook(*stage))) << c.what;
  }
}

}  // namespace
}  // namespace pikorin
