/*
 * Opens the font file at the sizes and styles asked for, places and measures runs of text, and
 * renders glyphs or whole runs through SDL_ttf. The public methods reach their fonts through font,
 * which opens each on first use and keeps it until the destructor. Glyph spans are kept per size
 * and style, so laying out known characters asks SDL_ttf for nothing new. Without a usable font
 * the methods answer with zero, nothing or estimated metrics.
 */
#include "platform/ttf_text.h"

#include <algorithm>

namespace pikorin {
namespace {

constexpr char32_t kUnknown = 0xFFFD;

// The next code point of UTF-8 text; a broken sequence counts as one unknown character per byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The lead byte's top bits tell how many bytes follow. A continuation byte, or one from 0xF8 up,
  // can't lead and gives -1.
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kUnknown;
  }
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 bytes to follow. E3 81 82 starts
  // as 3, becomes 0xC1 and ends as 0x3042.
  char32_t code = lead & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so a valid character starting at the byte that broke the
      // sequence is still read.
      ++i;
      return kUnknown;
    }
    code = code << 6 | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return code;
}

// The inked part of a glyph drawn by this font, placed relative to the pen and the baseline.
GlyphImage inkOf(TTF_Font* f, char32_t code) {
  GlyphImage img;
  int minX = 0;
  if (TTF_GlyphMetrics32(f, code, &minX, nullptr, nullptr, nullptr, nullptr) != 0) return img;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255});
  if (!s) return img;
  const auto alphaAt = [&](int x, int y) {
    return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
  };
  int l = s->w, t = s->h, r = -1, b = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
  // A glyph without ink, such as a space, leaves the image empty.
  if (r >= 0) {
    // A one-glyph surface starts at the pen, or at the ink when that reaches left of it; its
    // top lies the ascent above the baseline.
    img.left = std::min(0, minX) + l;
    img.top = t - TTF_FontAscent(f);
    img.width = r - l + 1;
    img.height = b - t + 1;
    img.alpha.reserve(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) img.alpha.push_back(alphaAt(x, y));
  }
  SDL_FreeSurface(s);
  return img;
}

}  // namespace

TtfText::TtfText(std::string fontPath) : path_(std::move(fontPath)) {
  if (path_.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) return;
  ok_ = font(16, FontFace{}) != nullptr;
}

TtfText::~TtfText() {
  // SDL_ttf must still be running here, as fonts have to be closed before TTF_Quit.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TtfText::font(int sizePx, FontFace style, bool hinted) {
  sizePx = std::clamp(sizePx, 1, 512);
  auto key = std::make_tuple(sizePx, style, hinted);
  // Texts come in runs of one size: the last font asked for is asked for again.
  if (lastFont_ && key == lastFontKey_) return lastFont_;
  TTF_Font* f = nullptr;
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    f = it->second;
  } else if ((f = TTF_OpenFont(path_.c_str(), sizePx))) {
    // Style and hinting are set once, on opening, and are part of the key. Changing them on a
    // returned font would alter it for later callers too.
    TTF_SetFontStyle(f, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    if (!hinted) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    fonts_.emplace(key, f);
  }
  // Only an opened font is remembered, so a failed one is tried again at the next request.
  if (f) {
    lastFont_ = f;
    lastFontKey_ = key;
  }
  return f;
}

const TtfText::GlyphSpan& TtfText::span(GlyphTable<GlyphSpan>::Size& spans, char32_t code, int sizePx, FontFace style) {
  if (const GlyphSpan* known = spans.find(code)) return *known;
  GlyphSpan g;
  if (TTF_Font* f = font(sizePx, style)) TTF_GlyphMetrics32(f, code, &g.minX, &g.maxX, nullptr, nullptr, nullptr);
  // The advance comes from the regular face even for bold, so both weights move the pen by the
  // same steps; only the ink's reach follows the style.
  if (TTF_Font* regular = font(sizePx, FontFace{})) TTF_GlyphMetrics32(regular, code, nullptr, nullptr, nullptr, nullptr, &g.advance);
  return spans.keep(code, g);
}

// The game font has no kerning pairs, so a run is its glyphs' advances in a row; its box spans
// the pen's travel and any ink reaching past it (tests compare this with SDL_ttf's own measure).
int TtfText::layOut(std::string_view utf8, int sizePx, FontFace style, std::vector<PlacedGlyph>* out) {
  // Clamped as in font, so the span table is looked up under the size the font is really opened
  // at.
  sizePx = std::clamp(sizePx, 1, 512);
  if (utf8.empty() || !font(sizePx, style)) return 0;
  // Glyphs already in out belong to earlier calls and must not be shifted below.
  const std::size_t first = out ? out->size() : 0;
  GlyphTable<GlyphSpan>::Size& spans = spans_.size(sizePx, style);
  int pen = 0, minX = 0, maxX = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = nextCodePoint(utf8, i);
    const GlyphSpan& g = span(spans, code, sizePx, style);
    minX = std::min(minX, pen + g.minX);
    maxX = std::max(maxX, pen + g.maxX);
    if (out) out->push_back({code, pen});
    pen += g.advance;
    maxX = std::max(maxX, pen);
  }
  // Moves the run so that its box starts at 0: a first glyph reaching 2 left of the pen gives minX
  // = -2, and the glyphs all move right by 2.
  if (out)
    for (std::size_t k = first; k < out->size(); ++k) (*out)[k].x -= minX;
  return maxX - minX;
}

// A glyph whose metrics promise ink but whose picture has none is drawn again without hinting.
// Glyphs with ink, with failing metrics or with an empty box, such as a space, keep the first
// result.
GlyphImage TtfText::glyphImage(char32_t code, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f) return {};
  GlyphImage img = inkOf(f, code);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!img.alpha.empty() || TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, nullptr) != 0 ||
      (maxX <= minX && maxY <= minY))
    return img;
  TTF_Font* soft = font(sizePx, style, false);
  if (!soft) return img;
  img = inkOf(soft, code);
  const std::uint8_t peak = img.alpha.empty() ? 0 : *std::max_element(img.alpha.begin(), img.alpha.end());
  // Stretches the faint picture so that its strongest pixel is fully opaque: with a peak of 51, an
  // alpha of 20 becomes 100.
  if (peak > 0)
    for (std::uint8_t& a : img.alpha) a = static_cast<std::uint8_t>(a * 255 / peak);
  return img;
}

int TtfText::width(std::string_view utf8, int sizePx, FontFace style) { return layOut(utf8, sizePx, style); }

int TtfText::height(std::string_view utf8, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f) return 0;
  if (utf8.empty()) return TTF_FontHeight(f);
  int w = 0, h = 0;
  // The view needn't end in a zero byte, so it is copied into a string first. If the call fails, h
  // stays 0.
  TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
  return h;
}

FontMetrics TtfText::metrics(int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  // Estimates from the size alone: 16 gives ascent 14, descent 2, line skip 16 and x-height 8.
  if (!f) return {sizePx * 7 / 8, sizePx / 8, sizePx, sizePx / 2};
  // SDL_ttf reports the descent as a negative number below the baseline; here it is kept positive.
  FontMetrics m{TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f), sizePx / 2};
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // The top of the letter x replaces the guess of half the size, which stays when the font has no
  // usable x.
  if (TTF_GlyphMetrics32(f, U'x', &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > 0) m.xHeight = maxY;
  return m;
}

// The caller owns the returned surface and must free it; null means no font, empty text or a
// failed render.
SDL_Surface* TtfText::render(std::string_view utf8, int sizePx, FontFace style) {
  TTF_Font* f = font(sizePx, style);
  if (!f || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(f, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace pikorin
