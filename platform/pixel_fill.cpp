/*
 * Fills or alpha-blends rectangles straight into a 32-bit surface's pixels, both through eachRow,
 * which cuts each one to the clip and hands on its rows; the clip itself must lie within the
 * surface.
 */
#include "platform/pixel_fill.h"

#include <algorithm>

namespace pikorin {
namespace {

constexpr std::uint32_t kLow = 0x00FF00FF;  // two channels of a pixel, 16 bits apart

// Each row of each rectangle inside the clip, as a run of pixels.
template <class Row>
void eachRow(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, Row&& row) {
  auto* const base = static_cast<std::uint8_t*>(target.pixels);
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &clip, &r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y)
      row(reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitch) + r.x, r.w);
  }
}

}  // namespace

void fillRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t pixel) {
  eachRow(target, clip, rects, n, [pixel](std::uint32_t* row, int w) { std::fill_n(row, w, pixel); });
}

void blendRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t argb) {
  const std::uint32_t a = argb >> 24, keep = 255 - a;
  const std::uint32_t opaque = argb | 0xFF000000u;
  // Two channels are scaled per multiplication: 255 * 255 is 65025, which fits their 16 bits. At
  // alpha 128 a source 200 adds 100 and an old 100 keeps 49, giving 149; no sum passes 254, so
  // channels do not carry into each other.
  const std::uint32_t added = ((opaque & kLow) * a >> 8 & kLow) | ((opaque >> 8 & kLow) * a >> 8 & kLow) << 8;
  eachRow(target, clip, rects, n, [=](std::uint32_t* row, int w) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t d = row[x];
      row[x] = added + (((d & kLow) * keep >> 8 & kLow) | ((d >> 8 & kLow) * keep >> 8 & kLow) << 8);
    }
  });
}

}  // namespace pikorin
