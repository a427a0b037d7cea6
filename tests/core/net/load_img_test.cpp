/*
 * Checks that a picture's size is read from the first bytes of its file and that the picture
 * loader refuses replies it cannot use. Small hand-made headers serve as image files. They go
 * straight to the size reader at first; later they are scripted as server replies, and frames run
 * until a callback fires. The counts of both callbacks then show that a load ended once and in the
 * right way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/net/picture_size.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using server::CannedReply;
using testing::RootHarness;

// The start of a PNG file: signature and header chunk; enough for its size.
std::string pngHead(std::uint32_t w, std::uint32_t h) {
  // The literal holds NUL bytes, so its length is given: 8 bytes of signature, 4 of chunk length
  // (13) and 4 of chunk name.
  std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  // PNG stores numbers with the highest byte first, so 80 is written as the hex bytes 00 00 00 50.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(PictureSize, ReadsTheHeaderOfEachFormat) {
  EXPECT_EQ(readPictureSize(bytesOf(pngHead(80, 60)))->width, 80);
  EXPECT_EQ(readPictureSize(bytesOf(pngHead(80, 60)))->height, 60);

  // GIF sizes have the low byte first: 20 01 is 0x0120, which is 288.
  const auto gif = readPictureSize(bytesOf(std::string("GIF89a\x10\x00\x20\x01", 10)));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->width, 16);
  EXPECT_EQ(gif->height, 288);

  // SOI, an APP0 segment of 16 bytes, then a baseline frame 0x0140 high and 0x00F0 wide.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10", 6);
  // A segment's length counts its own two bytes, so 16 leaves 14 to fill.
  jpeg += std::string(14, 'j');
  jpeg += std::string("\xFF\xC0\x00\x11\x08\x01\x40\x00\xF0\x03", 10);
  const auto j = readPictureSize(bytesOf(jpeg));
  ASSERT_TRUE(j);
  EXPECT_EQ(j->width, 240);
  EXPECT_EQ(j->height, 320);

  // Cutting after 20 bytes keeps the PNG width but loses the height; 24 bytes of the JPEG end
  // before the frame's height and width. A segment length of 0 is less than the two bytes it must
  // count.
  for (const std::string& broken :
       {std::string(), pngHead(80, 60).substr(0, 20), pngHead(0, 5), std::string("GIF8"),
        jpeg.substr(0, 24), std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), std::string("hello")})
    EXPECT_FALSE(readPictureSize(bytesOf(broken))) << broken.size();
}

class LoadImg : public ::testing::Test {
 protected:
  RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};

  struct Outcome {
    int pictures = 0;
    int errors = 0;
    Picture picture;
    std::optional<std::string> error;
  };

  Outcome load(CannedReply reply) {
    net.server->scriptReply("icons/a.png", std::move(reply));
    Outcome o;
    net.root().server.loadImg(
        net.domain() + "icons/a.png",
        [&o](const Picture& p) {
          ++o.pictures;
          o.picture = p;
        },
        [&o](std::optional<std::string> e) {
          ++o.errors;
          o.error = std::move(e);
        });
    EXPECT_TRUE(net.runFramesUntil([&] { return o.pictures + o.errors > 0; }));
    return o;
  }
};

TEST_F(LoadImg, DeliversThePictureWithItsSize) {
  const std::string file = pngHead(84, 84) + std::string(200, '\0');
  const Outcome o = load(CannedReply{200, file, "image/png"});
  EXPECT_EQ(o.pictures, 1);
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.picture.width, 84);
  EXPECT_EQ(o.picture.height, 84);
  EXPECT_EQ(o.picture.file, bytesOf(file));
  EXPECT_EQ(net.server->requests().back().method, "GET");
}

TEST_F(LoadImg, RefusesWhatIsNoUsablePicture) {
  const struct {
    const char* why;
    CannedReply reply;
  } cases[] = {
      {"error status", CannedReply{404, pngHead(10, 10), "image/png"}},
      {"no picture", CannedReply{200, "<html>captive portal</html>", "text/html"}},
      {"too wide", CannedReply{200, pngHead(1025, 10), "image/png"}},
      {"too high", CannedReply{200, pngHead(10, 4096), "image/png"}},
      {"over 512 KiB", CannedReply{200, pngHead(10, 10) + std::string(512 * 1024, '\0'),
                                   "image/png"}},
  };
  // The 404 case carries a good picture, so its status alone is the reason. The last one exceeds
  // 512 KiB by the 29 bytes of the header.
  for (const auto& c : cases) {
    const Outcome o = load(c.reply);
    EXPECT_EQ(o.pictures, 0) << c.why;
    EXPECT_EQ(o.errors, 1) << c.why;
    EXPECT_TRUE(o.error && !o.error->empty()) << c.why;
  }
}

TEST_F(LoadImg, LoadThatCannotStartFailsBeforeReturning) {
  int errors = 0;
  bool withText = true;
  net.root().server.loadImg("javascript:alert(1)", [](const Picture&) { FAIL(); },
                    [&](std::optional<std::string> e) {
                      ++errors;
                      withText = e.has_value();
                    });
  // No frames run in between, so the callback came from inside the call; it has no text, unlike
  // the refusals above.
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(withText);
}

}  // namespace
}  // namespace pikorin
