#pragma once
// Runs of text in the game font through SDL_ttf: measuring (needs no window) and drawing.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pikorin {

class TtfText {
 public:
  // Opens the font file; ok() tells whether it could.
  explicit TtfText(std::string fontPath);
  ~TtfText();
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  bool ok() const { return ok_; }
  // Advance width in pixels of one line of text.
  int width(std::string_view utf8, int sizePx, bool bold);
  // The font's own line step at this size.
  int lineHeight(int sizePx, bool bold);
  // One line drawn in white with anti-aliased alpha, for the renderer to tint; the caller frees it.
  // Null for an empty line.
  SDL_Surface* render(std::string_view utf8, int sizePx, bool bold);

 private:
  TTF_Font* font(int sizePx, bool bold);

  std::string path_;
  bool ok_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace pikorin
