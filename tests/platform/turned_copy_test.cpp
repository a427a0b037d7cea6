// Turned caches and bitmaps on the software screen are copied into its pixels by the game, not by
// the renderer: what lands there must be exactly what the renderer itself draws for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/ui/display/bitmap.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "render_fixture.h"
#include "turned_figure.h"

namespace pikorin {
namespace {

// A bitmap with a soft edge (every alpha from clear to opaque), centred in a holder.
DisplayPtr gradientBitmap() {
  auto data = std::make_shared<BitmapData>(37, 23);
  for (int y = 0; y < data->height(); ++y)
    for (int x = 0; x < data->width(); ++x) {
      std::uint8_t* p = data->pixels().data() + (static_cast<std::size_t>(y) * 37 + static_cast<std::size_t>(x)) * 4;
      p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(200 - y * 5), p[2] = 90;
      p[3] = static_cast<std::uint8_t>(std::min(255, x * 12));
    }
  auto b = std::make_shared<Bitmap>(data);
  b->x = -18, b->y = -11;
  auto holder = std::make_shared<Container>();
  holder->addChild(b);
  return holder;
}

struct Placement {
  const char* what;
  double x, y, rotation, scale, alpha, brightness;
  std::optional<std::uint32_t> tint;
  bool masked;  // under a mask: the copy is clipped to the mask's box
};

const Placement kPlacements[] = {
    {"turned a little", 100, 75, 7, 1, 1, 0, {}, false},
    {"turned and scaled up", 90, 70, -33, 1.7, 1, 0, {}, false},
    {"turned and scaled down", 101.4, 77.6, 128.5, 0.6, 1, 0, {}, false},
    {"a quarter turn", 100, 75, 90, 1, 1, 0, {}, false},
    {"half transparent", 100.3, 74.8, 21, 1.2, 0.5, 0, {}, false},
    {"brightened", 100, 75, -12, 1, 1, 0.6, {}, false},
    {"brightened and faded", 100, 75, 160, 1.1, 0.4, 0.3, {}, false},
    {"darkened", 100, 75, 45, 1, 1, -0.5, {}, false},
    {"tinted", 100, 75, 200, 0.9, 0.8, 0, 0x30FF60, false},
    {"past the left and top edges", 8.6, 5.2, 30, 1.5, 1, 0, {}, false},
    {"past the right and bottom edges", 194.2, 147.9, -70, 1.3, 0.7, 0.2, {}, false},
    {"clipped by a mask", 100, 75, 15, 1.4, 1, 0, {}, true},
    {"clipped by a mask and brightened", 100, 75, -100, 1.4, 0.6, 0.5, {}, true},
};

class TurnedCopy : public testing::RenderFixture {
 protected:
  // The same stage drawn by the renderer alone, as a window's renderer draws it.
  const BitmapData& drawnByTheRenderer() {
    SceneRenderer rendererOnly(screen.renderer(), font);
    screen.beginFrame();
    rendererOnly.draw(*stage);
    screen.present();
    EXPECT_TRUE(screen.readFrame(reference)) << screen.error();
    return reference;
  }
  BitmapData reference{0, 0};
};

TEST_F(TurnedCopy, LandsExactlyAsTheRendererDrawsIt) {
  const struct {
    const char* what;
    std::function<DisplayPtr()> make;
  } kinds[] = {
      {"cache", [] { return testing::cachedFigure(); }},
      {"bitmap", [] { return gradientBitmap(); }},
  };
  for (const auto& kind : kinds)
    for (const Placement& at : kPlacements) {
      SCOPED_TRACE(std::string(kind.what) + ", " + at.what);
      stage = std::make_shared<Stage>();
      auto back = std::make_shared<Shape>();  // something to blend over, not only black
      back->beginFill(0x406080);
      back->drawRect(0, 0, 200, 75);
      stage->addChild(back);
      const DisplayPtr o = kind.make();
      o->x = at.x, o->y = at.y, o->rotation = at.rotation, o->scaleX = o->scaleY = at.scale;
      o->alpha = at.alpha, o->brightness = at.brightness, o->tint = at.tint;
      stage->addChild(o);
      if (at.masked) {
        auto window = std::make_shared<Shape>();
        window->beginFill(0);
        window->drawRect(85, 60, 40, 33);
        stage->addChild(window);
        o->mask = window;
      }
      const BitmapData copied = frame();
      const BitmapData& expected = drawnByTheRenderer();
      long off = 0, inked = 0;
      int firstX = -1, firstY = -1;
      for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x) {
          const testing::Rgba want = testing::pixelAt(expected, x, y);
          inked += !want.near(testing::rgb(0x406080), 0) && !want.near(testing::rgb(0), 0);
          if (testing::pixelAt(copied, x, y).near(want, 0)) continue;
          if (off++ == 0) firstX = x, firstY = y;
        }
      EXPECT_GT(inked, 100) << "the object did not show at all";
      EXPECT_EQ(off, 0) << off << " pixels differ, first at (" << firstX << "," << firstY << "): "
                        << testing::pixelAt(copied, firstX, firstY) << " instead of " << testing::pixelAt(expected, firstX, firstY);
    }
}

}  // namespace
}  // namespace pikorin
