/*
 * Sends a small synthetic gradient through the PNG and JPEG encoders, in memory and by way of a
 * file, and reads the files back with loadBitmap. PNG must return identical bytes, JPEG only close
 * colours. Failed calls must give an empty, false or null result.
 */
#include "platform/image_codec.h"

#include <gtest/gtest.h>

#include "support/test_dir.h"

namespace pikorin {
namespace {

BitmapData gradient(int w, int h) {
  BitmapData b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.pixels().data() + (y * w + x) * 4;
      // Width and height must be at least 2, since the divisor is zero at 1. At w = 37 the last
      // column gives 36 * 255 / 36 = 255.
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = 90;
      p[3] = static_cast<std::uint8_t>(x < w / 2 ? 255 : 100);
    }
  return b;
}

TEST(ImageCodec, PngKeepsEveryPixelAndItsAlpha) {
  testing::TempDir dir;
  const BitmapData b = gradient(37, 21);
  std::string error;
  const auto bytes = encodePng(b, error);
  ASSERT_GT(bytes.size(), 8u) << error;
  EXPECT_EQ(bytes[1], 'P');
  ASSERT_TRUE(savePng(b, dir.file("g.png"), error)) << error;
  const auto back = loadBitmap(dir.file("g.png"), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->width(), 37);
  ASSERT_EQ(back->height(), 21);
  EXPECT_EQ(back->pixels(), b.pixels());
}

TEST(ImageCodec, JpegIsCloseAndSmallerAtLowerQuality) {
  testing::TempDir dir;
  const BitmapData b = gradient(64, 48);
  std::string error;
  const auto high = encodeJpeg(b, 95, error);
  const auto low = encodeJpeg(b, 20, error);
  ASSERT_GT(high.size(), 2u) << error;
  EXPECT_EQ(high[0], 0xFF);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(high[1], 0xD8);
  EXPECT_LT(low.size(), high.size());
  ASSERT_TRUE(saveJpeg(b, dir.file("g.jpg"), 90, error)) << error;
  const auto back = loadBitmap(dir.file("g.jpg"), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->width(), 64);
  double diff = 0;
  // JPEG stores no alpha, so only the three colour channels are compared, although columns from 32
  // on carry alpha 100.
  for (std::size_t i = 0; i < b.pixels().size(); i += 4)
    for (int c = 0; c < 3; ++c) diff += std::abs(back->pixels()[i + c] - b.pixels()[i + c]);
  EXPECT_LT(diff / (64 * 48 * 3), 6.0);
}

TEST(ImageCodec, EmptyOrUnwritableFailsWithAReason) {
  std::string error;
  BitmapData gone(4, 4);
  gone.dispose();
  EXPECT_TRUE(encodePng(gone, error).empty());
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(savePng(gradient(4, 4), "/nonexistent-folder/x.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(loadBitmap("/nonexistent-folder/x.png", error), nullptr);
}

}  // namespace
}  // namespace pikorin
