#include "platform/ttf_text.h"

#include <gtest/gtest.h>

#include "characters/chara_art.h"
#include "characters/chara_art_text.h"
#include "characters/zukan_table_file.h"
#include "platform/font_locator.h"
#include "platform/ttf_measurer.h"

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

// The surface's lowest ink row.
int inkBottom(SDL_Surface* s) {
  int last = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24) > 128)
        last = y;
  return last;
}

// The renderer puts a line's surface on the baseline by the font's ascent; that holds for
// every glyph of the font, the tallest capitals included.
TEST(GameFont, ALinesBaselineLiesTheAscentBelowTheTopOfItsSurface) {
  TtfText text(findGameFont());
  ASSERT_TRUE(text.ok());
  for (int px : {12, 16, 24, 40})
    for (const char* line : {"H", "\u00C5H", "\u25A0\u3000\u00C5"}) {
      SDL_Surface* s = text.render(line, px, FontFace{});
      ASSERT_NE(s, nullptr);
      EXPECT_NEAR(inkBottom(s) + 1, text.metrics(px, FontFace{}).ascent, 1) << line << " at " << px;
      SDL_FreeSurface(s);
    }
}

// Texts are measured and drawn glyph by glyph from cached advances; a run must come out exactly
// as wide as SDL_ttf sets it, or columns of art drawn by glyphs would drift from the layout.
TEST(GameFont, GlyphByGlyphWidthsAreSdlTtfsOwnForEveryArtLine) {
  const std::string path = findGameFont();
  TtfText text(path);
  ASSERT_TRUE(text.ok());
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::vector<std::string> lines = {"Tap to defeat the enemy!", "Gem: 1,234 AVAWAY", "\xE3\x81" " broken \xFF utf-8"};
  for (const auto* frames : {&art.chara, &art.face})
    for (const auto& [frame, artLines] : *frames) lines.insert(lines.end(), artLines.begin(), artLines.end());
  for (int px : {16, 24})
    for (int style : {TTF_STYLE_NORMAL, TTF_STYLE_BOLD}) {
      TTF_Font* f = TTF_OpenFont(path.c_str(), px);
      ASSERT_NE(f, nullptr);
      TTF_SetFontStyle(f, style);
      int mismatched = 0;
      for (const std::string& line : lines) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, line.c_str(), &w, &h);
        if (text.width(line, px, style == TTF_STYLE_BOLD) != w && ++mismatched < 5)
          ADD_FAILURE() << line << " at " << px << (style ? " bold" : "") << ": " << text.width(line, px, style == TTF_STYLE_BOLD)
                        << " against " << w;
      }
      TTF_CloseFont(f);
    }
}

TEST(GameFont, MeasuresTextFieldsSoThatTextArtRowsAndColumnsLineUp) {
  auto font = std::make_shared<TtfText>(findGameFont());
  ASSERT_TRUE(font->ok());
  auto previous = setTextMeasurer(std::make_shared<TtfMeasurer>(font));
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  const ArtLines& lines = art.charaLines(6);
  ASSERT_GT(lines.size(), 10u);
  auto field = makeArtText(lines, art);
  const LineMetrics lm = textMeasurer().lineMetrics({16, 0, false});
  setTextMeasurer(previous);
  ASSERT_EQ(field->lines().size(), lines.size());
  double widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(field->lines()[i].top, TextField::kGutter + art.linePx * static_cast<double>(i));
    EXPECT_EQ(field->lines()[i].width, font->width(lines[i], art.fontPx, false)) << lines[i];
    widest = std::max(widest, field->lines()[i].width);
  }
  EXPECT_EQ(field->textWidth(), widest);
  // A line is as tall as the glyphs SDL_ttf draws for it, descenders included.
  EXPECT_EQ(lm.ascent, font->metrics(16, FontFace{}).ascent);
  EXPECT_GE(lm.height(), font->height("gjpqy", 16, FontFace{}));
}

}  // namespace
}  // namespace pikorin
