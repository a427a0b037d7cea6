#include "platform/glyph_compositor.h"

#include <algorithm>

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

}  // namespace

GlyphInk::GlyphInk(SDL_Color mod, bool adding)
    : mod_(mod), adding_(adding),
      rule_(adding ? Rule::Add : (mod.r & mod.g & mod.b & mod.a) == 255 ? Rule::White : Rule::Blend) {
  for (std::uint32_t c = 0; c < 256; ++c) {
    if (rule_ == Rule::White) {
      const std::uint32_t white = 255 * c >> 8;
      source_[c] = c == 255 ? 0xFFFFFFFFu : white << 24 | white << 16 | white << 8 | white;
      keep_[c] = 255 - c;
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
    if (coverage == 255) return s;
    return s + (scale256(target & kLow, keep) | scale256(target >> 8 & kLow, keep) << 8);
  } else if constexpr (rule == Rule::Blend) {
    return s + (scale255(target & kLow, keep) | scale255(target >> 8 & kLow, keep) << 8);
  } else {
    // The colour is added, saturating; the target's alpha stays.
    return (target & 0xFF000000u) | std::min(255u, channel(s, 16) + channel(target, 16)) << 16 |
           std::min(255u, channel(s, 8) + channel(target, 8)) << 8 | std::min(255u, channel(s, 0) + channel(target, 0));
  }
}

template <GlyphInk::Rule rule>
void GlyphInk::layBy(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch,
                     const SDL_Rect& src, int x, int y) const {
  const int l = std::max(x, clip.x), t = std::max(y, clip.y);
  const int r = std::min(x + src.w, clip.x + clip.w), bt = std::min(y + src.h, clip.y + clip.h);
  for (int row = t; row < bt; ++row) {
    const std::uint8_t* in = coverage + static_cast<std::ptrdiff_t>(src.y + row - y) * pitch + (src.x + l - x);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * target.pitch) + l;
    for (int col = 0; col < r - l; ++col)
      if (in[col]) out[col] = over<rule>(out[col], in[col]);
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
