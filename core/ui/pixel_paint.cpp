/*
 * Clips the source rectangle to the target, then walks both pixel buffers row by row, four bytes a
 * pixel with alpha last.
 */
#include "core/ui/pixel_paint.h"

#include <algorithm>
#include <cstdint>

namespace pikorin {

void paintOver(const BitmapData& source, BitmapData& target, int x, int y) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(target.width(), x + source.width());
  const int bottom = std::min(target.height(), y + source.height());
  if (left >= right || top >= bottom) return;
  for (int ty = top; ty < bottom; ++ty) {
    const std::uint8_t* s = source.pixels().data() + (static_cast<std::size_t>(ty - y) * source.width() + (left - x)) * 4;
    std::uint8_t* d = target.pixels().data() + (static_cast<std::size_t>(ty) * target.width() + left) * 4;
    for (int tx = left; tx < right; ++tx, s += 4, d += 4) {
      const int sa = s[3];
      if (sa == 0) continue;
      if (sa == 255) {
        std::copy(s, s + 4, d);
        continue;
      }
      // Source over, in straight alpha: out = (src*sa + dst*da*(1-sa)) / outA.
      const int da = d[3] * (255 - sa) / 255;
      const int oa = sa + da;
      // Adding oa / 2 rounds to nearest, and oa is above 0 because sa is. Source 200 at alpha 128
      // over an opaque 100: da is 127, oa 255, and (25600 + 12700 + 127) / 255 gives 150.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da + oa / 2) / oa);
      d[3] = static_cast<std::uint8_t>(oa);
    }
  }
  target.touch();
}

}  // namespace pikorin
