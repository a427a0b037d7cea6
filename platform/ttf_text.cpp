#include "platform/ttf_text.h"

#include <algorithm>

namespace pikorin {

TtfText::TtfText(std::string fontPath) : path_(std::move(fontPath)) {
  if (path_.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) return;
  ok_ = font(16, false) != nullptr;
}

TtfText::~TtfText() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TtfText::font(int sizePx, bool bold) {
  sizePx = std::clamp(sizePx, 1, 512);
  auto key = std::make_pair(sizePx, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), sizePx);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f) fonts_.emplace(key, f);
  return f;
}

int TtfText::width(std::string_view utf8, int sizePx, bool bold) {
  TTF_Font* f = font(sizePx, bold);
  if (!f || utf8.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
  return w;
}

int TtfText::lineHeight(int sizePx, bool bold) {
  TTF_Font* f = font(sizePx, bold);
  return f ? TTF_FontLineSkip(f) : sizePx;
}

SDL_Surface* TtfText::render(std::string_view utf8, int sizePx, bool bold) {
  TTF_Font* f = font(sizePx, bold);
  if (!f || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(f, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace pikorin
