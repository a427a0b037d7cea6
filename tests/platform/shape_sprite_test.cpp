// Turned shapes are drawn once into a sprite and copied after: every copy must show exactly what
// drawing the shape's triangles in its place shows, and a sprite must follow every change of the
// shape, its scale and its colours.
#include <gtest/gtest.h>

#include <functional>

#include "core/ui/display/container.h"
#include "core/ui/display/shape.h"
#include "platform/shape_sprites.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

std::shared_ptr<Shape> panel(std::uint32_t colour, double w, double h) { return testing::roundedPanel(colour, w, h); }

using testing::Difference;
using testing::differenceOf;

class ShapeSprite : public testing::RenderFixture {
 protected:
  // What a renderer that never saw an earlier frame draws: the shapes' own triangles.
  BitmapData drawnDirectly() {
    // A new renderer has no sprites yet, and it draws the stage as it stands at the call, so
    // compare before moving a shape again.
    testing::SceneRendererOn another(screen, font);
    return another.frame(*stage);
  }
  // A running total of sprites made, not of those still held. The renderer stays while a loop
  // replaces the stage, so such tests compare with the count taken before.
  long built() const { return renderer->stats().spritesBuilt; }
  void expectSame(const BitmapData& shown, const BitmapData& expected, const char* what) {
    // A failed ASSERT leaves only this helper, but it does so before pictures of unlike size are
    // compared.
    ASSERT_EQ(shown.pixels().size(), expected.pixels().size());
    const Difference d = differenceOf(shown, expected);
    EXPECT_EQ(d.pixels, 0) << what << ": first at (" << d.x << "," << d.y << ") " << testing::pixelAt(shown, d.x, d.y)
                           << " instead of " << testing::pixelAt(expected, d.x, d.y);
  }
};

TEST_F(ShapeSprite, ACopyShowsWhatTheTrianglesDrawInItsPlace) {
  const auto circle = [] {
    auto s = std::make_shared<Shape>();
    s->beginFill(0xE0A020);
    s->lineStyle(3, 0x402000);
    s->drawCircle(0, 0, 22);
    return s;
  };
  const auto star = [] {
    auto s = std::make_shared<Shape>();
    s->beginFill(0x30C0F0);
    s->drawPolygon({{0, -25}, {7, -8}, {25, -8}, {10, 4}, {16, 22}, {0, 11}, {-16, 22}, {-10, 4}, {-25, -8}, {-7, -8}});
    return s;
  };
  const auto box = [] {
    auto s = std::make_shared<Shape>();
    s->beginFill(0xFFFFFF);
    s->lineStyle(2, 0xD04040);
    s->drawRect(0, 0, 40, 24);
    return s;
  };
  const struct {
    const char* what;
    std::function<std::shared_ptr<Shape>()> make;
    double x, y, rotation, scale, brightness;
  } cases[] = {
      {"a rounded panel turned", [] { return panel(0x4060D0, 50, 30); }, 60, 40, 12, 1, 0},
      {"at a fraction of a pixel", [] { return panel(0x4060D0, 50, 30); }, 60.37, 40.81, 12, 1, 0},
      {"turned far, scaled up", [] { return panel(0x40C060, 40, 26); }, 90, 30, 135, 1.7, 0},
      {"scaled down, brightened", [] { return panel(0xD04040, 60, 40); }, 70, 60, -20, 0.6, 0.4},
      {"a circle with an outline", circle, 100, 75, 30, 1, 0},
      {"a star", star, 100.5, 75.25, 17, 1.3, -0.3},
      {"a box with an outline", box, 80, 50, 45, 1, 0},
      {"partly off the screen", [] { return panel(0x4060D0, 80, 50); }, 170, 120, 25, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh stage for each case keeps the previous case's shape out of the picture.
    stage = std::make_shared<Stage>();
    auto shape = c.make();
    shape->x = c.x, shape->y = c.y, shape->rotation = c.rotation, shape->scaleX = shape->scaleY = c.scale;
    shape->brightness = c.brightness;
    stage->addChild(shape);
    const long before = built();
    // Two frames, because a sprite is made only for a shape that repeats: one that changes in each
    // frame gets none, as a later test checks.
    frame();
    const BitmapData direct = frame();
    EXPECT_EQ(built(), before + 1) << "no sprite was made of a shape shown twice alike";
    expectSame(direct, drawnDirectly(), "the first copy");
    // The fraction of the position is unchanged, for instance (60.37, 40.81) becomes (63.37,
    // 38.81), so the edges fall on the pixel grid as before and the sprite still fits.
    shape->x += 3, shape->y -= 2;  // whole pixels: the same sprite
    expectSame(frame(), drawnDirectly(), "moved by whole pixels");
    EXPECT_EQ(built(), before + 1) << "a move by whole pixels made another sprite";
  }
}

TEST_F(ShapeSprite, AShapeChangedInPlaceShowsItsNewDrawing) {
  const struct {
    const char* what;
    std::function<void(Shape&)> change;
  } cases[] = {
      {"new colour", [](Shape& s) {
         s.clear();
         s.beginFill(0x20D020);
         s.lineStyle(2, 0x203040);
         s.drawRoundRect(0, 0, 50, 30, 8);
       }},
      {"new size", [](Shape& s) {
         s.clear();
         s.beginFill(0x4060D0);
         s.lineStyle(2, 0x203040);
         s.drawRoundRect(0, 0, 70, 45, 8);
       }},
      {"a piece drawn on", [](Shape& s) { s.drawCircle(10, 10, 6); }},
      {"tinted", [](Shape& s) { s.tint = 0xFF00FF; }},
      {"turned by a degree", [](Shape& s) { s.rotation += 1; }},
      {"scaled", [](Shape& s) { s.scaleX = 1.5; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    auto shape = panel(0x4060D0, 50, 30);
    shape->x = 90, shape->y = 50, shape->rotation = 12;
    stage->addChild(shape);
    frame();
    frame();  // now copied from its sprite
    c.change(*shape);
    // The first frame would reveal the old sprite being copied once more. By the second the shape
    // has been shown twice alike, so a sprite made from the new drawing is checked as well.
    expectSame(frame(), drawnDirectly(), "the frame after the change");
    expectSame(frame(), drawnDirectly(), "the next frame");
  }
}

TEST_F(ShapeSprite, OneDrawingAtTwoScalesHasASpriteForEachAndAlikeShapesShareOne) {
  const double scales[] = {1, 2};
  std::vector<std::shared_ptr<Shape>> shapes;
  for (int i = 0; i < 4; ++i) {
    auto s = panel(0xE0A020, 30, 20);
    // Columns come from i % 2 and rows from i / 2: i = 3 stands at (90.25, 90) with scale 2. Both
    // columns have the fraction 0.25, without which the two shapes of a row could not share a
    // sprite.
    s->x = 40 + 50 * (i % 2) + 0.25, s->y = 30 + 60 * (i / 2), s->rotation = 30;
    s->scaleX = s->scaleY = scales[i / 2];
    shapes.push_back(s);
    stage->addChild(s);
  }
  frame();
  const BitmapData copied = frame();
  EXPECT_EQ(built(), 2) << "alike shapes at one scale share their sprite, each scale has its own";
  expectSame(copied, drawnDirectly(), "copied from the sprites");
}

TEST_F(ShapeSprite, ASpriteUnusedForAWhileIsFreedAndMadeAgainWhenShown) {
  auto holder = std::make_shared<Container>();
  auto shape = panel(0x4060D0, 50, 30);
  shape->x = 90, shape->y = 50, shape->rotation = 12;
  holder->addChild(shape);
  stage->addChild(holder);
  frame();
  frame();
  ASSERT_EQ(built(), 1);
  // Hiding the holder leaves the shape itself untouched, so only lack of use can cost it its
  // sprite.
  holder->visible = false;
  for (int i = 0; i < 200; ++i) frame();
  holder->visible = true;
  // The sprite is gone, so the shape again needs two frames alike before a new one is made.
  frame();
  const BitmapData shown = frame();
  EXPECT_EQ(built(), 2) << "the sprite was kept through 200 frames unused";
  expectSame(shown, drawnDirectly(), "made again");
  // A further frame must copy the new sprite and not make a third.
  frame();
  EXPECT_EQ(built(), 2);
}

TEST_F(ShapeSprite, TurningEveryFrameOrHalfTransparentIsDrawnDirectly) {
  const struct {
    const char* what;
    std::function<void(Shape&, int)> step;
  } cases[] = {
      {"turning", [](Shape& s, int f) { s.rotation = 12 + f; }},
      {"sliding by a fraction", [](Shape& s, int f) { s.x = 90 + 0.3 * f; }},
      {"half transparent", [](Shape& s, int) { s.alpha = 0.6; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    auto under = std::make_shared<Shape>();  // an opaque fill just before it
    under->beginFill(0xFFF6E8);
    under->drawRect(0, 0, 200, 150);
    stage->addChild(under);
    auto shape = panel(0x4060D0, 50, 30);
    shape->x = 90, shape->y = 50, shape->rotation = 12;
    stage->addChild(shape);
    const long before = built();
    // Each step must differ from the one before: sliding gives x = 90, 90.3, 90.6 and so on, so no
    // two neighbouring frames share a fraction. The half transparent shape does stand still, yet
    // gets no sprite either.
    for (int f = 0; f < 6; ++f) {
      c.step(*shape, f);
      expectSame(frame(), drawnDirectly(), "a frame");
    }
    EXPECT_EQ(built(), before);
    // The middle of the panel: its fill over its outline's area over the cream, each blended
    // when half transparent.
    const double a = shape->alpha, outline = 0x20 * a + 0xFF * (1 - a);
    // With alpha 0.6 the outline's area gives 0x20 * 0.6 + 0xFF * 0.4 = 121.2, and the fill over
    // it 38.4 + 48.5, about 87. Fading one finished picture as a whole would give 38.4 + 102,
    // about 140, so a copied sprite would look different. The opaque cases come to 0x40 = 64.
    EXPECT_NEAR(at(111, 70).r, 0x40 * a + outline * (1 - a), 3) << at(111, 70);
  }
}

TEST(ShapeSprites, KeepsWithinItsBudgetByFreeingTheLeastRecentlyUsed) {
  // A software renderer on a plain surface needs no window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  const auto texture = [&] { return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16); };
  {
    // The budget is 3172 bytes and each sprite takes 1024, so a fourth would bring the total to
    // 4096. The block ends the cache's life before the renderer is destroyed, since SDL destroys a
    // renderer's textures along with it.
    ShapeSprites sprites(3 * 16 * 16 * 4 + 100);  // room for three 16 x 16 sprites
    EXPECT_FALSE(sprites.fits(32, 32)) << "one sprite may take all the room";
    EXPECT_TRUE(sprites.fits(16, 8));
    // The last argument is the frame of use: keys 1, 2 and 3 start as last used at frames 1, 2 and
    // 3.
    for (std::uint64_t key = 1; key <= 3; ++key) sprites.add(key, texture(), {0, 0, 16, 16}, static_cast<long>(key));
    // A successful find counts as a use at the given frame, moving key 1 from frame 1 to 10.
    EXPECT_NE(sprites.find(1, 10), nullptr);  // used again: now 2 is the least recently used
    sprites.add(4, texture(), {-2, -3, 16, 16}, 11);
    EXPECT_EQ(sprites.count(), 3u);
    EXPECT_EQ(sprites.bytes(), 3u * 16 * 16 * 4);
    EXPECT_EQ(sprites.find(2, 12), nullptr);
    ASSERT_NE(sprites.find(4, 12), nullptr);
    EXPECT_EQ(sprites.find(4, 12)->at.x, -2);
    // The replaced sprite must leave both the count and the byte total, or the budget would shrink
    // with each replacement.
    sprites.add(4, texture(), {0, 0, 16, 16}, 13);  // the same key again replaces it
    EXPECT_EQ(sprites.count(), 3u);
    sprites.find(1, 12);
    // Key 1 was last used at frame 12, key 4 at 13 and key 3 at 3. The limit itself still counts
    // as used, so only key 3 goes.
    sprites.forgetUnusedSince(12);
    EXPECT_EQ(sprites.find(3, 14), nullptr);
    EXPECT_NE(sprites.find(1, 14), nullptr) << "used at frame 12, still wanted";
    EXPECT_EQ(sprites.count(), 2u);
    EXPECT_EQ(sprites.bytes(), 2u * 16 * 16 * 4);
  }
  // The renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace pikorin
