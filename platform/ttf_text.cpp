#include "platform/ttf_text.h"

#include <algorithm>

namespace pikorin {

TtfText::TtfText(std::string fontPath) : path_(std::move(fontPath)) {
  if (path_.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) return;
  ok_ = font(16, FontFace{}) != nullptr;
}

TtfText::~TtfText() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TtfText::font(int sizePx, FontFace style) {
  sizePx = std::clamp(sizePx, 1, 512);
  auto key = std::make_pair(sizePx, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), sizePx);
  if (f) {
    TTF_SetFontStyle(f, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    fonts_.emplace(key, f);
  }
  return f;
}

int TtfText::width(std::string_view utf8, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f || utf8.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
  return w;
}

int TtfText::height(std::string_view utf8, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f) return 0;
  if (utf8.empty()) return TTF_FontHeight(f);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
  return h;
}

FontMetrics TtfText::metrics(int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f) return {sizePx * 7 / 8, sizePx / 8, sizePx, sizePx / 2};
  FontMetrics m{TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f), sizePx / 2};
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, U'x', &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > 0) m.xHeight = maxY;
  return m;
}

SDL_Surface* TtfText::render(std::string_view utf8, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(f, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace pikorin
