#include "platform/ttf_text.h"

#include <gtest/gtest.h>

#include "platform/font_locator.h"

namespace pikorin {
namespace {

// Text art lines up only with the proportional metrics of IPA P Gothic; a substitute font
// (the monospace IPA Gothic, say) would break every character's columns.
TEST(GameFont, IsIpaPGothicWithItsProportionalAdvances) {
  const std::string path = findGameFont();
  ASSERT_NE(path.find("ipagp"), std::string::npos) << path;
  TtfText text(path);
  ASSERT_TRUE(text.ok());
  struct Case {
    const char* run;
    int width;
  } cases[] = {{"\u3000", 16}, {" ", 4}, {"\uFF08\uFF09", 18}, {"\uFF71", 8}};
  for (const auto& c : cases) EXPECT_EQ(text.width(c.run, 16, false), c.width) << c.run;
  EXPECT_EQ(text.width("", 16, false), 0);
  EXPECT_GT(text.width("Pikorin", 32, false), text.width("Pikorin", 16, false));
}

TEST(GameFont, RendersALineAsAWhiteAlphaSurface) {
  TtfText text(findGameFont());
  ASSERT_TRUE(text.ok());
  SDL_Surface* line = text.render("ピコリン", 24, true);
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->w, text.width("ピコリン", 24, true) - 1);
  EXPECT_EQ(text.render("", 24, true), nullptr);
  SDL_FreeSurface(line);
}

}  // namespace
}  // namespace pikorin
