#pragma once
// Glyphs drawn once per size and face into shared textures (pages), white with alpha coverage,
// so that text is drawn as one batch of textured quads coloured per run. A page that fills gets
// a next page; a glyph too large for a page gets a page of its own size.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/glyph_table.h"
#include "platform/ttf_text.h"

namespace pikorin {

struct AtlasGlyph {
  int page = -1;  // none: the glyph leaves no ink (or no page could be made)
  SDL_Rect src{0, 0, 0, 0};
  int left = 0;  // the ink's place from the pen and the baseline
  int top = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSide = 1024;

  GlyphAtlas(SDL_Renderer* renderer, TtfText& text, int pageSide = kPageSide);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at this size and face, drawn into a page the first time it is asked for.
  const AtlasGlyph& glyph(char32_t code, int sizePx, FontFace style);

  std::size_t pageCount() const { return pages_.size(); }
  SDL_Texture* page(int i) const { return pages_[static_cast<std::size_t>(i)].tex; }
  // A page's size, for texture coordinates.
  int pageWidth(int i) const { return pages_[static_cast<std::size_t>(i)].w; }
  int pageHeight(int i) const { return pages_[static_cast<std::size_t>(i)].h; }
  // A page's coverage (the alpha of its white glyphs), pageWidth bytes a row, for drawing
  // glyphs without the renderer.
  const std::uint8_t* coverage(int i) const { return pages_[static_cast<std::size_t>(i)].coverage.data(); }

 private:
  // Glyphs are packed in rows (shelves) from the top; a row is as tall as its tallest glyph.
  struct Page {
    SDL_Texture* tex = nullptr;
    int w = 0;
    int h = 0;
    int rowX = 0;
    int rowY = 0;
    int rowH = 0;
    std::vector<std::uint8_t> coverage;
  };

  // Finds room for a w x h image, opening a page when the last has none.
  bool reserve(int w, int h, int& page, SDL_Rect& at);
  bool openPage(int minW, int minH);

  SDL_Renderer* renderer_;
  TtfText& text_;
  int pageSide_;
  std::vector<Page> pages_;
  GlyphTable<AtlasGlyph> glyphs_;
  std::vector<Uint32> upload_;
};

}  // namespace pikorin
