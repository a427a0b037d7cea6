// Frames drawn again only where they changed must show exactly what a whole redraw shows, for
// every kind of change the display tree makes; and the regions that are drawn again never overlap.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "platform/damage_regions.h"
#include "render_fixture.h"
#include "turned_figure.h"

namespace pikorin {
namespace {

std::shared_ptr<Shape> panel(std::uint32_t colour, double w, double h) { return testing::roundedPanel(colour, w, h); }

// A background, overlapping panels (one turned, one half transparent), a glowing text, a masked
// clip and a cached clip holding a text.
struct Scene {
  std::shared_ptr<Shape> back = std::make_shared<Shape>();
  std::shared_ptr<Shape> red = panel(0xD04040, 60, 40);
  std::shared_ptr<Shape> green = panel(0x40C060, 60, 40);
  std::shared_ptr<Shape> turned = panel(0x4060D0, 50, 30);
  std::shared_ptr<TextField> label = std::make_shared<TextField>();
  std::shared_ptr<Clip> masked = std::make_shared<Clip>();
  std::shared_ptr<Shape> maskShape = std::make_shared<Shape>();
  std::shared_ptr<Clip> cached = std::make_shared<Clip>();
  std::shared_ptr<TextField> cachedText = std::make_shared<TextField>();

  explicit Scene(Stage& stage) {
    back->beginFill(0xFFF6E8);
    back->drawRect(0, 0, 200, 150);
    stage.addChild(back);
    red->x = 10, red->y = 10;
    green->x = 40, green->y = 25, green->alpha = 0.6;
    turned->x = 120, turned->y = 10, turned->rotation = 20;
    for (const auto& s : {red, green, turned}) stage.addChild(s);
    label->setDefaultStyle({18.0, 0x222222, true});
    label->setAutoSize(AutoSize::Left);
    label->setText("1234");
    label->x = 20, label->y = 80;
    label->glow = Glow{0xFFFFFF, 1, 4, 4, 3333, 1};
    stage.addChild(label);
    masked->addChild(panel(0xE0A020, 50, 50));
    masked->x = 110, masked->y = 70;
    maskShape->beginFill(0);
    maskShape->drawRect(0, 0, 30, 30);
    maskShape->x = 115, maskShape->y = 75;
    stage.addChild(maskShape);
    masked->mask = maskShape;
    stage.addChild(masked);
    cachedText->setDefaultStyle({16.0, 0x0040A0, false});
    cachedText->setAutoSize(AutoSize::Left);
    cachedText->setText("Stage 7");
    cached->addChild(cachedText);
    cached->x = 120, cached->y = 115;
    cached->cacheAsBitmap = true;
    stage.addChild(cached);
    // In a second cache: a rounded panel, and a half-transparent cover over a window that
    // masks it, as on a skill button.
    cachedPanel->x = 2, cachedPanel->y = 3;
    coverBox->addChild(cachedPanel);
    coverWindow->beginFill(0xFFFFFF);
    coverWindow->drawRect(0, 0, 30, 30);
    coverBox->addChild(coverWindow);
    auto tint = std::make_shared<Shape>();
    tint->beginFill(0xFF3B4E, 0.45);
    tint->drawRect(0, 0, 30, 30);
    tint->beginFill(0xFFFFFF, 0.6);
    tint->drawRect(0, 26, 30, 4);
    cover->addChild(tint);
    cover->mask = coverWindow;
    coverBox->addChild(cover);
    coverBox->x = 150, coverBox->y = 40;
    coverBox->cacheAsBitmap = true;
    stage.addChild(coverBox);
  }
  std::shared_ptr<Clip> coverBox = std::make_shared<Clip>();
  std::shared_ptr<Shape> cachedPanel = panel(0x60A0E0, 36, 24);
  std::shared_ptr<Shape> coverWindow = std::make_shared<Shape>();
  std::shared_ptr<Clip> cover = std::make_shared<Clip>();
};

class DamageRedraw : public testing::RenderFixture {
 protected:
  // A frame drawn over the last one, as the game loop draws it.
  BitmapData changesFrame() {
    screen.continueFrame();
    renderer->drawChanges(*stage);
    screen.present();
    BitmapData shot(0, 0);
    EXPECT_TRUE(screen.readFrame(shot)) << screen.error();
    return shot;
  }
  // Draws a frame over the last one and counts the pixels by which it differs from what a
  // renderer that never saw the earlier frames draws (-1 when the sizes differ).
  long offFromFresh(SdlScreen& freshScreen) {
    const BitmapData kept = changesFrame();
    testing::SceneRendererOn fresh(freshScreen, font);
    const BitmapData& drawnAfresh = fresh.frame(*stage);
    if (kept.pixels().size() != drawnAfresh.pixels().size()) return -1;
    return testing::differenceOf(kept, drawnAfresh).pixels;
  }
};

TEST_F(DamageRedraw, EveryChangeShowsAsAWholeRedrawWould) {
  const struct {
    const char* what;
    std::function<void(Scene&, Stage&)> change;
  } cases[] = {
      {"text changed", [](Scene& s, Stage&) { s.label->setText("98765"); }},
      // A text's region is its glyphs' ink: it must still reach every pixel the text changes.
      {"text emptied", [](Scene& s, Stage&) { s.label->setText(""); }},
      {"text changed to letters below the line", [](Scene& s, Stage&) { s.label->setText("gjpqy|"); }},
      {"text turned as it changed", [](Scene& s, Stage&) {
         s.label->rotation = 30;
         s.label->setText("98765");
       }},
      {"text scaled down as it changed", [](Scene& s, Stage&) {
         s.label->scaleX = s.label->scaleY = 0.7;
         s.label->setText("4321");
       }},
      {"panel moved by a pixel", [](Scene& s, Stage&) { s.red->x += 1; }},
      {"panel moved far", [](Scene& s, Stage&) { s.red->x = 130, s.red->y = 100; }},
      {"turned panel turned further", [](Scene& s, Stage&) { s.turned->rotation = 35; }},
      {"panel removed", [](Scene& s, Stage& st) { st.removeChild(s.green.get()); }},
      {"panel hidden", [](Scene& s, Stage&) { s.red->visible = false; }},
      {"panel added on top", [](Scene&, Stage& st) {
         auto p = panel(0x808080, 40, 40);
         p->x = 30, p->y = 30;
         st.addChild(p);
       }},
      {"overlapping panels swap order", [](Scene& s, Stage& st) { st.setChildIndex(s.green.get(), 1); }},
      {"alpha changed", [](Scene& s, Stage&) { s.green->alpha = 0.2; }},
      {"brightened", [](Scene& s, Stage&) { s.red->brightness = 0.5; }},
      {"tinted", [](Scene& s, Stage&) { s.turned->tint = 0x00FF00; }},
      {"glow colour changed", [](Scene& s, Stage&) { s.label->glow->color = 0xFF0000; }},
      {"mask moved", [](Scene& s, Stage&) { s.maskShape->x += 12; }},
      {"text inside a cache changed", [](Scene& s, Stage&) { s.cachedText->setText("Stage 88"); }},
      {"cached clip moved", [](Scene& s, Stage&) { s.cached->x -= 30; }},
      {"panel moved half off the screen", [](Scene& s, Stage&) { s.red->x = -30, s.red->y = -20; }},
      // Inside an opaque panel's rows nothing below is drawn again; a half-transparent one hides nothing.
      {"a rounded panel comes over a changed text", [](Scene& s, Stage& st) {
         auto p = panel(0xF0F0F0, 110, 80);
         p->x = 5.4, p->y = 50.6;
         st.addChild(p);
         s.label->setText("55");
       }},
      {"a half-transparent rounded panel comes over a changed text", [](Scene& s, Stage& st) {
         auto p = panel(0xF0F0F0, 110, 80);
         p->x = 5, p->y = 50, p->alpha = 0.5;
         st.addChild(p);
         s.label->setText("55");
       }},
      {"shape redrawn in place", [](Scene& s, Stage&) {
         s.red->clear();
         s.red->beginFill(0x202020);
         s.red->drawRect(0, 0, 20, 20);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    Scene scene(*stage);
    changesFrame();  // the first frame is drawn whole
    const long partialBefore = renderer->stats().partialFrames;
    c.change(scene, *stage);
    const BitmapData changed = changesFrame();
    EXPECT_EQ(renderer->stats().partialFrames, partialBefore + 1) << "the frame was not drawn as regions";
    const BitmapData& whole = frame();
    ASSERT_EQ(changed.pixels().size(), whole.pixels().size());
    long off = 0;
    int firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < whole.pixels().size(); i += 4) {
      const int x = static_cast<int>(i / 4) % whole.width(), y = static_cast<int>(i / 4) / whole.width();
      if (testing::pixelAt(changed, x, y).near(testing::pixelAt(whole, x, y), 0)) continue;
      if (off++ == 0) firstX = x, firstY = y;
    }
    EXPECT_EQ(off, 0) << "first at (" << firstX << "," << firstY << "): " << testing::pixelAt(changed, firstX, firstY)
                      << " instead of " << testing::pixelAt(whole, firstX, firstY);
  }
}

// A turned panel is copied from a sprite once it showed alike at two frames: whatever changes
// about it, the regions drawn again must show what a whole redraw shows.
TEST_F(DamageRedraw, ATurnedPanelCopiedFromItsSpriteShowsAsAWholeRedrawWould) {
  const auto redrawn = [](std::uint32_t colour, double w, double h) {
    return [=](Scene& s, Stage&) {
      s.turned->clear();
      s.turned->beginFill(colour);
      s.turned->lineStyle(2, 0x203040);
      s.turned->drawRoundRect(0, 0, w, h, 8);
    };
  };
  const struct {
    const char* what;
    std::function<void(Scene&, Stage&)> change;
    long newSprites;  // made after the change
  } cases[] = {
      {"recoloured in place", redrawn(0x30D030, 50, 30), 1},
      {"resized in place", redrawn(0x4060D0, 64, 40), 1},
      {"moved by a fraction of a pixel", [](Scene& s, Stage&) { s.turned->x += 0.4, s.turned->y += 0.7; }, 1},
      {"moved by whole pixels", [](Scene& s, Stage&) { s.turned->x -= 7, s.turned->y += 3; }, 0},
      {"drawn at a second scale", [](Scene& s, Stage&) { s.turned->scaleX = s.turned->scaleY = 1.4; }, 1},
      {"brightened", [](Scene& s, Stage&) { s.turned->brightness = 0.3; }, 1},
      {"made half transparent", [](Scene& s, Stage&) { s.turned->alpha = 0.5; }, 0},
      {"a panel alike comes next to it", [](Scene& s, Stage& st) {
         auto p = panel(0x4060D0, 50, 30);
         p->x = s.turned->x - 60, p->y = s.turned->y + 50, p->rotation = s.turned->rotation;
         st.addChild(p);
       }, 0},
  };
  SdlScreen freshScreen(200, 150, true);
  ASSERT_TRUE(freshScreen.ok()) << freshScreen.error();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    renderer = std::make_unique<SceneRenderer>(screen, font);  // with no sprites of earlier cases
    Scene scene(*stage);
    changesFrame();
    scene.turned->x += 1;
    changesFrame();  // the turned panel, drawn again, now shows as a copy of its sprite
    ASSERT_EQ(renderer->stats().spritesBuilt, 1);
    const long partialBefore = renderer->stats().partialFrames;
    c.change(scene, *stage);
    for (int f = 0; f < 3; ++f) {  // the change drawn directly, then from a sprite
      if (f == 2) scene.turned->y += 1;  // and that sprite moved
      EXPECT_EQ(offFromFresh(freshScreen), 0) << "frame " << f << " after the change";
    }
    EXPECT_EQ(renderer->stats().partialFrames, partialBefore + 3) << "the frames were not drawn as regions";
    EXPECT_EQ(renderer->stats().spritesBuilt - 1, c.newSprites);
  }
}

// A cache is kept while what changes inside it moves by less than the pixels it covers; whatever
// it keeps must still show what a renderer that never saw the earlier frames draws.
TEST_F(DamageRedraw, ACacheKeptThroughSmallMovesShowsWhatAFreshRendererDraws) {
  SdlScreen freshScreen(200, 150, true);
  ASSERT_TRUE(freshScreen.ok()) << freshScreen.error();
  const struct {
    const char* what;
    double step;          // moved by this much a frame
    bool keptSomeFrames;  // the move stays within whole pixels for some frames
    std::function<DisplayPtr(Scene&)> moving;
  } cases[] = {
      {"a masked cover slides down", 0.07, true, [](Scene& s) { return s.cover; }},
      {"a rounded panel slides", 0.3, false, [](Scene& s) { return s.cachedPanel; }},
      {"a text slides", 0.4, false, [](Scene& s) { return std::static_pointer_cast<DisplayObject>(s.cachedText); }},
      {"the mask slides", 0.2, true, [](Scene& s) { return s.coverWindow; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    Scene scene(*stage);
    changesFrame();
    const DisplayPtr moving = c.moving(scene);
    const long cachedBefore = renderer->stats().cachesRendered;
    constexpr int kFrames = 12;
    for (int f = 0; f < kFrames; ++f) {
      moving->y += c.step;
      const long off = offFromFresh(freshScreen);
      ASSERT_EQ(off, 0) << "frame " << f << " differs from a fresh drawing in " << off << " pixels";
    }
    const long rendered = renderer->stats().cachesRendered - cachedBefore;
    if (c.keptSomeFrames) EXPECT_LT(rendered, kFrames) << "the cache was drawn again at every fraction of a pixel";
    else EXPECT_EQ(rendered, kFrames);
  }
}

// A turned cache is copied into the screen's pixels: redrawn only where the frame changed, it
// must still show what a renderer that never saw the earlier frames draws, wherever it is cut.
TEST_F(DamageRedraw, ATurnedCacheChangingEveryFrameShowsWhatAFreshRendererDraws) {
  SdlScreen freshScreen(200, 150, true);
  ASSERT_TRUE(freshScreen.ok()) << freshScreen.error();
  const struct {
    const char* what;
    double x, y;  // where it starts
    std::function<void(Clip& figure, Shape& neighbour, int frame)> step;
  } cases[] = {
      {"moving and turning", 60, 60, [](Clip& f, Shape&, int) { f.x += 3.3, f.y += 1.7, f.rotation += 7; }},
      {"crossing the left edge", 30, 40, [](Clip& f, Shape&, int) { f.x -= 6.2, f.rotation -= 11; }},
      {"crossing the bottom edge", 100, 130, [](Clip& f, Shape&, int) { f.y += 4.6, f.rotation += 5; }},
      {"fading while turning", 90, 70, [](Clip& f, Shape&, int) { f.alpha -= 0.07, f.rotation += 9; }},
      {"brightening while turning", 90, 70, [](Clip& f, Shape&, int n) { f.brightness = 0.08 * n, f.rotation += 4; }},
      {"darkening, half transparent", 90, 70, [](Clip& f, Shape&, int n) { f.brightness = -0.07 * n, f.alpha = 0.5, f.rotation -= 3; }},
      // Standing still: only the region of a small neighbour that changes is drawn again, and it
      // cuts through the turned copy.
      {"cut by a neighbour's region", 80, 75, [](Clip& f, Shape& n, int k) {
         f.rotation = 25;
         n.clear();
         n.beginFill(k % 2 ? 0xE0E040 : 0x40E0E0);
         n.drawRect(0, 0, 14 + k, 9);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage = std::make_shared<Stage>();
    Scene scene(*stage);
    auto figure = testing::cachedFigure();
    figure->x = c.x, figure->y = c.y, figure->rotation = 25;
    stage->addChild(figure);
    auto neighbour = std::make_shared<Shape>();
    neighbour->x = 88, neighbour->y = 62;
    stage->addChild(neighbour);
    changesFrame();
    const long partialBefore = renderer->stats().partialFrames;
    constexpr int kFrames = 10;
    for (int f = 0; f < kFrames; ++f) {
      c.step(*figure, *neighbour, f);
      const long off = offFromFresh(freshScreen);
      ASSERT_EQ(off, 0) << "frame " << f << " differs from a fresh drawing in " << off << " pixels";
    }
    EXPECT_EQ(renderer->stats().partialFrames, partialBefore + kFrames) << "some frames were drawn whole";
  }
}

TEST_F(DamageRedraw, AFrameThatChangedMostlyIsDrawnWhole) {
  Scene scene(*stage);
  changesFrame();
  const long partialBefore = renderer->stats().partialFrames;
  scene.back->x = 1;  // the background covers everything
  changesFrame();
  EXPECT_EQ(renderer->stats().partialFrames, partialBefore);
}

TEST(DamageRegions, MergedRegionsCoverEveryInputAndNeverOverlap) {
  const std::vector<std::vector<SDL_Rect>> inputs = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}},                                      // overlapping
      {{0, 0, 10, 10}, {100, 100, 10, 10}, {8, 8, 100, 4}},                  // a bridge merged late
      {{-20, -20, 30, 30}, {190, 140, 40, 40}},                              // beyond the target
      {{0, 0, 10, 10}, {40, 0, 10, 10}, {80, 0, 10, 10}, {20, 0, 25, 10}},  // a chain
  };
  for (const auto& input : inputs) {
    std::vector<SDL_Rect> out = input;
    DamageRegions::makeDisjoint(out, 200, 150);
    const SDL_Rect all{0, 0, 200, 150};
    for (SDL_Rect r : input) {
      SDL_Rect in;
      if (!SDL_IntersectRect(&r, &all, &in)) continue;
      bool covered = false;
      for (const SDL_Rect& o : out) {
        SDL_Rect both;
        covered = covered || (SDL_IntersectRect(&in, &o, &both) && SDL_RectEquals(&both, &in));
      }
      EXPECT_TRUE(covered) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      SDL_Rect in;
      EXPECT_TRUE(SDL_IntersectRect(&out[i], &all, &in) && SDL_RectEquals(&in, &out[i]));
      for (std::size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&out[i], &out[j]));
    }
  }
}

}  // namespace
}  // namespace pikorin
