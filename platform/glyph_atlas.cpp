/*
 * Draws a glyph on its first request, packs it into the current row of the last page, and stores
 * it twice: in the page's texture and in a coverage copy in memory. Later requests are answered
 * from the table. Only the last page takes new glyphs, and pages stay until the destructor frees
 * them.
 */
#include "platform/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/log.h"

namespace pikorin {
namespace {

constexpr int kPadding = 1;  // clear pixels between glyphs, so scaled text samples no neighbour

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, TtfText& text, int pageSide)
    : renderer_(renderer), text_(text), pageSide_(std::max(16, pageSide)) {}

// The renderer must still exist here, because SDL destroys a renderer's textures along with it.
GlyphAtlas::~GlyphAtlas() {
  for (Page& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

const AtlasGlyph& GlyphAtlas::glyph(char32_t code, int sizePx, FontFace style) {
  sizePx = std::clamp(sizePx, 1, 512);
  GlyphTable<AtlasGlyph>::Size& glyphs = glyphs_.size(sizePx, style);
  if (const AtlasGlyph* known = glyphs.find(code)) return *known;
  // Kept before drawing, so a glyph without ink or without a page is remembered with page -1 and
  // not tried again.
  AtlasGlyph& g = glyphs.keep(code, AtlasGlyph{});
  const GlyphImage img = text_.glyphImage(code, sizePx, style);
  if (img.alpha.empty() || !reserve(img.width, img.height, g.page, g.src)) return g;
  upload_.resize(img.alpha.size());
  // Colour is white even where alpha is 0, so linear filtering at the edges blends in no dark
  // fringe.
  std::transform(img.alpha.begin(), img.alpha.end(), upload_.begin(),
                 [](std::uint8_t a) { return static_cast<Uint32>(a) << 24 | 0xFFFFFFu; });
  SDL_UpdateTexture(page(g.page), &g.src, upload_.data(), img.width * 4);
  Page& p = pages_[static_cast<std::size_t>(g.page)];
  for (int row = 0; row < img.height; ++row)
    std::copy_n(img.alpha.begin() + static_cast<std::ptrdiff_t>(row) * img.width, img.width,
                p.coverage.begin() + static_cast<std::ptrdiff_t>(g.src.y + row) * p.w + g.src.x);
  g.left = img.left;
  g.top = img.top;
  return g;
}

bool GlyphAtlas::reserve(int w, int h, int& page, SDL_Rect& at) {
  const int needW = w + kPadding, needH = h + kPadding;
  const auto fits = [&](const Page& p) {
    // Fits either in the current row, which a taller glyph may still deepen, or in a new row below
    // it.
    return p.tex && ((p.rowX + needW <= p.w && p.rowY + std::max(p.rowH, needH) <= p.h) || p.rowY + p.rowH + needH <= p.h);
  };
  if ((pages_.empty() || !fits(pages_.back())) && (!openPage(needW, needH) || !fits(pages_.back()))) return false;
  Page& p = pages_.back();
  // On a page 1024 wide with rowX at 1000, a glyph 30 wide needs 31 and moves to the next row.
  if (p.rowX + needW > p.w) {  // the row is full: start the next one
    p.rowY += p.rowH;
    p.rowX = p.rowH = 0;
  }
  at = {p.rowX, p.rowY, w, h};
  p.rowX += needW;
  p.rowH = std::max(p.rowH, needH);
  page = static_cast<int>(pages_.size()) - 1;
  return true;
}

// A page is never smaller than pageSide_, and grows for a large glyph: a needed width of 1101
// gives 2048.
bool GlyphAtlas::openPage(int minW, int minH) {
  // Power-of-two sides keep texture coordinates exact in floats.
  const int w = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(pageSide_, minW))));
  const int h = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(pageSide_, minH))));
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) {
    trace(std::string("renderer: cannot make a glyph page: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  // Fresh textures hold no defined pixels; padding and unused parts must be clear.
  std::vector<Uint32> clear(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x00FFFFFFu);
  SDL_UpdateTexture(tex, nullptr, clear.data(), w * 4);
  // The coverage copy starts at zero, matching the cleared texture.
  pages_.push_back({tex, w, h, 0, 0, 0, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))});
  return true;
}

}  // namespace pikorin
