#pragma once
// Runs of text in the game font through SDL_ttf: measuring (needs no window) and drawing.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/font_face.h"
#include "platform/glyph_table.h"

namespace pikorin {

// Vertical measures of the font at one size, in pixels; descent counts down from the baseline.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int lineSkip = 0;
  int xHeight = 0;
};

// One glyph drawn in white, as alpha coverage cut to its ink (empty for a blank glyph).
struct GlyphImage {
  int left = 0;  // the ink's left edge, right of the pen
  int top = 0;   // the ink's top edge, below the baseline (negative: above it)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width x height, row by row
};

// A glyph of a run and where its pen stands, from the left edge of the run's box.
struct PlacedGlyph {
  char32_t code = 0;
  int x = 0;
};

class TtfText {
 public:
  // Opens the font file; ok() tells whether it could.
  explicit TtfText(std::string fontPath);
  ~TtfText();
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  bool ok() const { return ok_; }
  // Advance width in pixels of one line of text, as SDL_ttf sets and measures it, from cached
  // glyph measures.
  int width(std::string_view utf8, int sizePx, bool bold) { return width(utf8, sizePx, FontFace{bold}); }
  int width(std::string_view utf8, int sizePx, FontFace style);
  // Height in pixels of the surface render() makes for this line.
  int height(std::string_view utf8, int sizePx, FontFace style);
  // The font's own line step at this size.
  int lineHeight(int sizePx, bool bold) { return metrics(sizePx, FontFace{bold}).lineSkip; }
  FontMetrics metrics(int sizePx, FontFace style);
  // One line drawn in white with anti-aliased alpha, for the renderer to tint; the caller frees it.
  // Null for an empty line. Its baseline lies the font's ascent below its top (no glyph of the
  // game font reaches above the ascent; marks stacked by shaping would grow it upwards).
  SDL_Surface* render(std::string_view utf8, int sizePx, bool bold) { return render(utf8, sizePx, FontFace{bold}); }
  SDL_Surface* render(std::string_view utf8, int sizePx, FontFace style);

  // Lays one line out glyph by glyph where SDL_ttf's render() puts them and gives its width();
  // the glyphs are appended to out when it is given.
  int layOut(std::string_view utf8, int sizePx, FontFace style, std::vector<PlacedGlyph>* out = nullptr);
  // The glyph's pixels, placed as in render(). A glyph that has a shape but that hinting leaves
  // without a pixel (thin rules such as ￣ at small sizes) is drawn unhinted at full strength.
  GlyphImage glyphImage(char32_t code, int sizePx, FontFace style);

 private:
  // A glyph's horizontal measures: the pen advance (SDL_ttf advances bold and slanted glyphs as
  // the regular ones) and the ink's extent from the pen.
  struct GlyphSpan {
    int advance = 0;
    int minX = 0;
    int maxX = 0;
  };

  TTF_Font* font(int sizePx, FontFace style, bool hinted = true);
  const GlyphSpan& span(GlyphTable<GlyphSpan>::Size& spans, char32_t code, int sizePx, FontFace style);

  std::string path_;
  bool ok_ = false;
  std::map<std::tuple<int, FontFace, bool>, TTF_Font*> fonts_;
  TTF_Font* lastFont_ = nullptr;
  std::tuple<int, FontFace, bool> lastFontKey_;
  GlyphTable<GlyphSpan> spans_;
};

}  // namespace pikorin
