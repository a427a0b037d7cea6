#include "platform/pixel_fill.h"

#include <algorithm>

namespace pikorin {

void fillRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t pixel) {
  auto* const base = static_cast<std::uint8_t*>(target.pixels);
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &clip, &r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitch) + r.x;
      std::fill_n(row, r.w, pixel);
    }
  }
}

}  // namespace pikorin
