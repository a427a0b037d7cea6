// The software renderer's drawing of a small scene, compared with a checked-in image. After a
// deliberate change of the drawing, write the image again with PIKORIN_UPDATE_GOLDEN=1 and look
// at it before checking it in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "platform/image_codec.h"
#include "platform/test_scene.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

const std::string kGolden = std::string(PIKORIN_SOURCE_DIR) + "/tests/platform/golden/golden_scene.png";

class GoldenScene : public testing::RenderFixture {
 protected:
  GoldenScene() : RenderFixture(320, 240) {}
};

TEST_F(GoldenScene, MatchesTheCheckedInImage) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  stage->addChild(buildGoldenScene(art));
  const BitmapData& shot = frame();
  std::string error;
  if (const char* update = std::getenv("PIKORIN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    // CI compares with the image that was checked in; it never writes its own reference.
    const char* ci = std::getenv("CI");
    ASSERT_FALSE(ci && std::string(ci) == "true") << "PIKORIN_UPDATE_GOLDEN=1 is set under CI=true";
    ASSERT_TRUE(savePng(shot, kGolden, error)) << error;
    GTEST_SKIP() << "golden image written: " << kGolden;
  }
  const auto golden = loadBitmap(kGolden, error);
  ASSERT_TRUE(golden) << error << " (write it with PIKORIN_UPDATE_GOLDEN=1)";
  ASSERT_EQ(golden->width(), shot.width());
  ASSERT_EQ(golden->height(), shot.height());
  // Both images are compared as R, G, B, A bytes; the scene's cream background shows the order.
  const testing::Rgba background = testing::pixelAt(shot, 2, 2);
  ASSERT_TRUE(background.near(testing::rgb(0xFFF6E8))) << "the background reads " << background
                                                       << ", not (255,246,232,255): not R, G, B, A bytes";
  // Small differences of antialiasing are allowed; a moved, missing or recoloured part is not:
  // the smallest part of the scene, the "OK" label, is about a hundred pixels.
  constexpr int kChannelSlack = 16;
  constexpr long kPixelsOff = 20;
  long off = 0;
  double total = 0;
  for (std::size_t i = 0; i < shot.pixels().size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(shot.pixels()[i + c] - golden->pixels()[i + c]);
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > kChannelSlack) ++off;
  }
  const long pixels = static_cast<long>(shot.pixels().size() / 4);
  const std::string actual = std::filesystem::temp_directory_path() / "golden_scene.actual.png";
  if (off > kPixelsOff || total / (3.0 * static_cast<double>(pixels)) > 1.5) {
    savePng(shot, actual, error);
    // The reference was drawn with IPA P Gothic: another font moves every text.
    ADD_FAILURE() << off << " pixels differ from " << kGolden << "; this run's drawing: " << actual
                  << " (drawn with " << findGameFont() << "; the reference with IPA P Gothic)";
  }
}

// Every text and effect of the test scene ends up on the screen.
class FullTestScene : public testing::RenderFixture {
 protected:
  FullTestScene() : RenderFixture(640, 960) {}
  // How many pixels of a region are close to a colour.
  int count(int x0, int y0, int x1, int y1, testing::Rgba colour, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y).near(colour, tolerance);
    return n;
  }
};

TEST_F(FullTestScene, ShowsTextArtAFlashATintAGlowAndAPressedButton) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  stage->addChild(buildTestScene(art));
  frame();
  std::string error;
  EXPECT_TRUE(savePng(shot, std::filesystem::path(std::getenv("PIKORIN_BIN_DIR")) / "test_scene.png", error)) << error;
  // The four character cards: art in black, lighter grey when flashing, red when tinted, cyan glow.
  const int art0 = count(40, 296, 300, 500, {0, 0, 0, 255}, 60);
  const int flash = count(345, 296, 605, 500, {0, 0, 0, 255}, 60);
  const int tinted = count(40, 546, 300, 750, testing::rgb(0xE03030), 40);
  const int glow = count(345, 546, 605, 750, testing::rgb(0x33C4FF), 30);
  EXPECT_GT(art0, 300);
  EXPECT_EQ(flash, 0) << "the flashing art is still black";
  EXPECT_GT(count(345, 296, 605, 500, {153, 153, 153, 255}, 40), 300) << "the flashing art is not drawn";
  EXPECT_GT(tinted, 150);
  EXPECT_GT(glow, art0) << "the glow outline is thinner than the art";
  // Both buttons, the pressed one darker.
  const int rest = count(60, 820, 300, 900, testing::rgb(0xFF8A3D), 10);
  const int pressed = count(340, 820, 580, 900, testing::rgb(0xFF8A3D), 10);
  EXPECT_GT(rest, 5000);
  EXPECT_EQ(pressed, 0);
  EXPECT_GT(count(340, 820, 580, 900, testing::rgb(ColorTransform::brightness(-0.15).apply(0xFF8A3D)), 10), 5000);
  // The markup colours of both languages.
  EXPECT_GT(count(40, 130, 600, 200, testing::rgb(0x2A7FD4), 40), 100);
  EXPECT_GT(count(40, 200, 600, 250, testing::rgb(0x2AA876), 40), 20);
}

}  // namespace
}  // namespace pikorin
