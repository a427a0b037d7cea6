#include "platform/glyph_atlas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "render_fixture.h"

namespace pikorin {
namespace {

// Every character (as UTF-8) of the character and face art, blanks left out.
std::vector<std::string> artCharacters() {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::set<std::string> found;
  const auto take = [&](const std::map<int, ArtLines>& frames) {
    for (const auto& [frame, lines] : frames)
      for (const std::string& line : lines)
        for (std::size_t i = 0; i < line.size();) {
          const unsigned lead = static_cast<unsigned char>(line[i]);
          const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
          found.insert(line.substr(i, n));
          i += n;
        }
  };
  take(art.chara);
  take(art.face);
  found.erase(" ");
  found.erase("\u3000");
  return {found.begin(), found.end()};
}

class GlyphAtlas_ : public testing::RenderFixture {
 protected:
  GlyphAtlas_() : RenderFixture(640, 480) {}
  // The darkest channel value inside a rectangle of the last frame.
  int darkest(int x0, int y0, int w, int h) {
    int d = 255;
    for (int y = std::max(0, y0); y < std::min(shot.height(), y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(shot.width(), x0 + w); ++x)
        d = std::min({d, at(x, y).r, at(x, y).g, at(x, y).b});
    return d;
  }
};

// Thin rules such as ￣, which hinting wipes out at the art's size, must show as well.
TEST_F(GlyphAtlas_, EveryGlyphOfTheCharacterArtLeavesInk) {
  const std::vector<std::string> glyphs = artCharacters();
  ASSERT_GT(glyphs.size(), 150u);
  auto paper = std::make_shared<Shape>();
  paper->beginFill(0xFFFFFF);
  paper->drawRect(0, 0, 640, 480);
  stage->addChild(paper);
  constexpr int kCell = 24, kColumns = 640 / kCell;
  std::vector<std::shared_ptr<TextField>> fields;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    auto t = std::make_shared<TextField>();
    t->setDefaultStyle({16, 0x000000, false});
    t->setAutoSize(AutoSize::Left);
    t->setText(glyphs[i]);
    t->x = static_cast<double>(i % kColumns * kCell);
    t->y = static_cast<double>(i / kColumns * kCell);
    stage->addChild(t);
    fields.push_back(t);
  }
  ASSERT_LT(fields.back()->y + kCell, 480);
  frame();
  for (const auto& t : fields)
    EXPECT_LT(darkest(static_cast<int>(t->x), static_cast<int>(t->y), kCell, kCell), 200) << t->text() << " leaves no ink";
}

// Small pages fill after a few glyphs: the atlas opens more, and a glyph larger than a page gets
// one of its own; every glyph still draws from where the atlas put it.
TEST_F(GlyphAtlas_, AFullPageGetsANextPageAndEveryGlyphStillDraws) {
  GlyphAtlas atlas(screen.renderer(), *font, 64);
  std::vector<std::pair<char32_t, int>> asked = {{U'A', 16}, {U'\u3042', 16}, {U'\u6575', 24}};
  for (char32_t c = U'\u30A2'; c <= U'\u30F3'; ++c) asked.push_back({c, 16});
  asked.push_back({U'\u25A0', 200});
  SDL_Renderer* r = screen.renderer();
  int x = 0, y = 0;
  screen.beginFrame();
  std::vector<SDL_Rect> placed;
  for (const auto& [code, px] : asked) {
    const AtlasGlyph& g = atlas.glyph(code, px, FontFace{});
    ASSERT_GE(g.page, 0) << static_cast<unsigned>(code);
    EXPECT_EQ(&atlas.glyph(code, px, FontFace{}), &g) << "a glyph is drawn into the atlas once";
    if (x + g.src.w > 640) x = 0, y += 30;
    const SDL_Rect dst{x, y, g.src.w, g.src.h};
    SDL_RenderCopy(r, atlas.page(g.page), &g.src, &dst);
    placed.push_back(dst);
    x += g.src.w + 2;
    if (px > 100) y += g.src.h, x = 0;
  }
  EXPECT_GT(atlas.pageCount(), 3u);
  screen.present();
  ASSERT_TRUE(screen.readFrame(shot)) << screen.error();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    int brightest = 0;
    for (int py = placed[i].y; py < placed[i].y + placed[i].h && py < shot.height(); ++py)
      for (int px = placed[i].x; px < placed[i].x + placed[i].w; ++px) brightest = std::max(brightest, at(px, py).r);
    EXPECT_GT(brightest, 200) << "glyph " << i << " is blank in its page";
  }
}

}  // namespace
}  // namespace pikorin
