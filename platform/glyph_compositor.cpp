#include "platform/glyph_compositor.h"

#include <algorithm>

namespace pikorin {
namespace {

constexpr std::uint32_t div255(std::uint32_t v) { return v / 255; }

// One pixel as the renderer's modulated blit sets it: the source colour modulated, its alpha
// modulated, the colour premultiplied, then blended over (or added to) the target.
inline std::uint32_t modulated(std::uint32_t dst, std::uint32_t a, const GlyphBlend& b) {
  std::uint32_t sr = b.mod.r, sg = b.mod.g, sb = b.mod.b;
  a = div255(a * b.mod.a);
  if (a < 255) {
    sr = div255(sr * a);
    sg = div255(sg * a);
    sb = div255(sb * a);
  }
  std::uint32_t dr = dst >> 16 & 0xFF, dg = dst >> 8 & 0xFF, db = dst & 0xFF, da = dst >> 24;
  if (b.adding) {
    dr = std::min(255u, sr + dr);
    dg = std::min(255u, sg + dg);
    db = std::min(255u, sb + db);
  } else {
    dr = sr + div255((255 - a) * dr);
    dg = sg + div255((255 - a) * dg);
    db = sb + div255((255 - a) * db);
    da = a + div255((255 - a) * da);
  }
  return da << 24 | dr << 16 | dg << 8 | db;
}

// One pixel as the renderer's unmodulated per-pixel-alpha blit sets it (white under no
// modulation): each channel, alpha too, is the white's share plus the target's, each divided by
// 256 on its own.
inline std::uint32_t whiteOver(std::uint32_t dst, std::uint32_t a) {
  if (a == 255) return 0xFFFFFFFFu;
  const std::uint32_t white = 255 * a >> 8, keep = 255 - a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= (white + ((dst >> shift & 0xFF) * keep >> 8)) << shift;
  return out;
}

}  // namespace

void compositeGlyph(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch,
                    const SDL_Rect& src, int x, int y, const GlyphBlend& blend) {
  const int l = std::max(x, clip.x), t = std::max(y, clip.y);
  const int r = std::min(x + src.w, clip.x + clip.w), bt = std::min(y + src.h, clip.y + clip.h);
  if (l >= r || t >= bt) return;
  const bool plain = !blend.adding && blend.mod.r == 255 && blend.mod.g == 255 && blend.mod.b == 255 && blend.mod.a == 255;
  for (int row = t; row < bt; ++row) {
    const std::uint8_t* in = coverage + static_cast<std::ptrdiff_t>(src.y + row - y) * pitch + (src.x + l - x);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * target.pitch) + l;
    for (int col = 0; col < r - l; ++col) {
      const std::uint32_t a = in[col];
      if (a == 0) continue;
      out[col] = plain ? whiteOver(out[col], a) : modulated(out[col], a, blend);
    }
  }
}

}  // namespace pikorin
