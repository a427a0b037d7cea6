/*
 * Allocates zeroed RGBA pixels, releases them on dispose, and gives a bitmap bounds of its data's
 * size, or an empty box without usable data.
 */
#include "core/ui/display/bitmap.h"

#include <algorithm>

namespace pikorin {

BitmapData::BitmapData(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void BitmapData::dispose() {
  if (disposed_) return;
  disposed_ = true;
  width_ = height_ = 0;
  pixels_ = {};
  // Counts the release as a change for whoever compares revisions.
  ++revision_;
}

Box Bitmap::contentBounds(bool) const {
  if (!data || data->width() == 0 || data->height() == 0) return Box{};
  return Box::of(0, 0, data->width(), data->height());
}

}  // namespace pikorin
