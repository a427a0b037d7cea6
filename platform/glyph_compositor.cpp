#include "platform/glyph_compositor.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pikorin {
namespace {

constexpr std::uint32_t kLow = 0x00FF00FF;  // two channels of a pixel, 16 bits apart

// Two channels each multiplied by share / 255 (rounded down), at once: the products stay below
// 65,536, where (v + 1 + v / 256) / 256 is v / 255.
inline std::uint32_t scale255(std::uint32_t pair, std::uint32_t share) {
  const std::uint32_t v = pair * share;
  return (v + 0x00010001 + (v >> 8 & kLow)) >> 8 & kLow;
}

// The same with share / 256.
inline std::uint32_t scale256(std::uint32_t pair, std::uint32_t share) { return pair * share >> 8 & kLow; }

inline std::uint32_t channel(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes (blue, green, red, alpha of each), by the same arithmetic
// as the tables below: each lane's v / 255 rounded down as (v + 1 + v / 256) / 256, exact for
// products of two bytes.
inline __m128i div255(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// The four coverage bytes, each spread over its pixel's four lanes: pixels 0 and 1, 2 and 3.
inline void spreadCoverage(std::uint32_t four, __m128i& low, __m128i& high) {
  __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
  c = _mm_unpacklo_epi8(c, c);
  c = _mm_unpacklo_epi16(c, c);
  low = _mm_unpacklo_epi8(c, _mm_setzero_si128());
  high = _mm_unpackhi_epi8(c, _mm_setzero_si128());
}
#endif

}  // namespace

GlyphInk::GlyphInk(SDL_Color mod, bool adding)
    : mod_(mod), adding_(adding),
      rule_(adding ? Rule::Add : (mod.r & mod.g & mod.b & mod.a) == 255 ? Rule::White : Rule::Blend) {
#if defined(__SSE2__)
  const short lanes[] = {mod.b, mod.g, mod.r, static_cast<short>(adding ? 0 : 255)};
  modLanes_ = _mm_setr_epi16(lanes[0], lanes[1], lanes[2], lanes[3], lanes[0], lanes[1], lanes[2], lanes[3]);
  modAlpha_ = _mm_set1_epi16(mod.a);
#endif
  for (std::uint32_t c = 0; c < 256; ++c) {
    if (rule_ == Rule::White) {
      const std::uint32_t white = 255 * c >> 8;
      source_[c] = c == 255 ? 0xFFFFFFFFu : white << 24 | white << 16 | white << 8 | white;
      // Bare coverage keeps the whole target (the blit skips such pixels), which a share of
      // 256 does under this rule's division by 256.
      keep_[c] = c == 0 ? 256 : 255 - c;
      continue;
    }
    // Modulated: the colour, the alpha times the modulation, the colour premultiplied by it.
    const std::uint32_t a = c * mod.a / 255;
    std::uint32_t r = mod.r, g = mod.g, b = mod.b;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    source_[c] = a << 24 | r << 16 | g << 8 | b;
    keep_[c] = 255 - a;
  }
}

bool GlyphInk::sameAs(SDL_Color mod, bool adding) const {
  return adding == adding_ && mod.r == mod_.r && mod.g == mod_.g && mod.b == mod_.b && mod.a == mod_.a;
}

template <GlyphInk::Rule rule>
std::uint32_t GlyphInk::over(std::uint32_t target, std::uint8_t coverage) const {
  const std::uint32_t s = source_[coverage], keep = keep_[coverage];
  if constexpr (rule == Rule::White) {
    return s + (scale256(target & kLow, keep) | scale256(target >> 8 & kLow, keep) << 8);
  } else if constexpr (rule == Rule::Blend) {
    return s + (scale255(target & kLow, keep) | scale255(target >> 8 & kLow, keep) << 8);
  } else {
    // The colour is added, saturating; the target's alpha stays.
    return (target & 0xFF000000u) | std::min(255u, channel(s, 16) + channel(target, 16)) << 16 |
           std::min(255u, channel(s, 8) + channel(target, 8)) << 8 | std::min(255u, channel(s, 0) + channel(target, 0));
  }
}

#if defined(__SSE2__)
template <GlyphInk::Rule rule>
void GlyphInk::overFour(std::uint32_t coverage, std::uint32_t* at) const {
  const __m128i zero = _mm_setzero_si128();
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i cover[2];
  spreadCoverage(coverage, cover[0], cover[1]);
  const __m128i target[2] = {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
  __m128i result[2];
  for (int half = 0; half < 2; ++half) {
    const __m128i c = cover[half], t = target[half];
    if constexpr (rule == Rule::White) {
      // White coverage c: 255 c / 256 in every channel (255 when full), the target kept by
      // (255 - c) / 256, or whole under bare coverage.
      const __m128i ff = _mm_set1_epi16(255);
      const __m128i white = _mm_or_si128(_mm_srli_epi16(_mm_mullo_epi16(c, ff), 8),
                                         _mm_and_si128(_mm_cmpeq_epi16(c, ff), _mm_set1_epi16(1)));
      const __m128i keep = _mm_add_epi16(_mm_sub_epi16(ff, c), _mm_and_si128(_mm_cmpeq_epi16(c, zero), _mm_set1_epi16(1)));
      result[half] = _mm_add_epi16(white, _mm_srli_epi16(_mm_mullo_epi16(t, keep), 8));
    } else {
      // The glyph's alpha a = c * mod alpha / 255, its colour premultiplied by a (the alpha lane
      // of modLanes_ is 255 when blending, so it carries a; 0 when adding).
      const __m128i a = div255(_mm_mullo_epi16(c, modAlpha_));
      const __m128i in = div255(_mm_mullo_epi16(modLanes_, a));
      if constexpr (rule == Rule::Blend)
        result[half] = _mm_add_epi16(in, div255(_mm_mullo_epi16(t, _mm_sub_epi16(_mm_set1_epi16(255), a))));
      else
        result[half] = _mm_add_epi16(in, t);  // packing below saturates at 255
    }
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(result[0], result[1]));
}
#endif

template <GlyphInk::Rule rule>
void GlyphInk::layBy(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch,
                     const SDL_Rect& src, int x, int y) const {
  const int l = std::max(x, clip.x), t = std::max(y, clip.y);
  const int r = std::min(x + src.w, clip.x + clip.w), bt = std::min(y + src.h, clip.y + clip.h);
  for (int row = t; row < bt; ++row) {
    const std::uint8_t* in = coverage + static_cast<std::ptrdiff_t>(src.y + row - y) * pitch + (src.x + l - x);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * target.pitch) + l;
    // Every rule leaves the target as it is under bare coverage, so pixels are blended without
    // a test each (a glyph's edges would make such tests mispredict); only four bare pixels in a
    // row, as between strokes, are passed over.
    const int n = r - l;
    int col = 0;
    for (; col + 4 <= n; col += 4) {
      std::uint32_t four;
      std::memcpy(&four, in + col, 4);
      if (four == 0) continue;
#if defined(__SSE2__)
      overFour<rule>(four, out + col);
#else
      for (int k = col; k < col + 4; ++k) out[k] = over<rule>(out[k], in[k]);
#endif
    }
    for (; col < n; ++col) out[col] = over<rule>(out[col], in[col]);
  }
}

void GlyphInk::lay(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch,
                   const SDL_Rect& src, int x, int y) const {
  if (std::max(x, clip.x) >= std::min(x + src.w, clip.x + clip.w) || std::max(y, clip.y) >= std::min(y + src.h, clip.y + clip.h))
    return;
  switch (rule_) {
    case Rule::White: layBy<Rule::White>(target, clip, coverage, pitch, src, x, y); break;
    case Rule::Blend: layBy<Rule::Blend>(target, clip, coverage, pitch, src, x, y); break;
    case Rule::Add: layBy<Rule::Add>(target, clip, coverage, pitch, src, x, y); break;
  }
}

}  // namespace pikorin
