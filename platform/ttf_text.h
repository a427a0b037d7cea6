#pragma once
// Runs of text in the game font through SDL_ttf: measuring (needs no window) and drawing.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pikorin {

// How a run is set; SDL_ttf makes the bold and slanted faces from the one regular face.
struct FontFace {
  bool bold = false;
  bool italic = false;
  auto operator<=>(const FontFace&) const = default;
};

// Vertical measures of the font at one size, in pixels; descent counts down from the baseline.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int lineSkip = 0;
  int xHeight = 0;
};

class TtfText {
 public:
  // Opens the font file; ok() tells whether it could.
  explicit TtfText(std::string fontPath);
  ~TtfText();
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  bool ok() const { return ok_; }
  // Advance width in pixels of one line of text.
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

 private:
  TTF_Font* font(int sizePx, FontFace style);

  std::string path_;
  bool ok_ = false;
  std::map<std::pair<int, FontFace>, TTF_Font*> fonts_;
};

}  // namespace pikorin
