#pragma once
// Bitmaps: RGBA pixel data (straight alpha, 4 bytes a pixel, row by row) and
// the display object that shows it with its top-left corner at the object's origin.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/display/display_object.h"

namespace pikorin {

class BitmapData {
 public:
  // A bitmap of w x h pixels, all clear (transparent black). Negative sizes count as 0.
  BitmapData(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Straight-alpha RGBA bytes, width * 4 a row; empty once disposed.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Frees the pixels; the size reads 0 afterwards. A second call does nothing.
  void dispose();
  bool disposed() const { return disposed_; }
  // Grows with every change the writer reports, so the renderer knows to upload again.
  std::uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  bool disposed_ = false;
  std::uint64_t revision_ = 0;
};

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : DisplayObject(DisplayKind::Bitmap), data(std::move(data)) {}

  std::shared_ptr<BitmapData> data;
  bool smoothing = false;

  Box contentBounds(bool) const override;
  bool hitsLocal(Point local) const override { return contentBounds(false).contains(local); }
};

// Draws an object into a bitmap: the object's content (its own transform left out, its children
// with theirs) shifted by the offset, as the renderer's capture does. Draws even when the object
// itself is hidden.
using BitmapDrawer = std::function<void(const DisplayObject& source, BitmapData& into, double offsetX, double offsetY)>;

}  // namespace pikorin
