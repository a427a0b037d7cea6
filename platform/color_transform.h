#pragma once
// The colour effects of the display tree as one transform per channel, c' = c * mul + add (c in
// 0..255), which composes down the tree. The renderer draws a texture under it in two passes:
// the texture modulated by mul (blended), then its white silhouette added with add.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace pikorin {

struct ColorTransform {
  double mul[3] = {1, 1, 1};
  double add[3] = {0, 0, 0};

  bool identity() const { return mul[0] == 1 && mul[1] == 1 && mul[2] == 1 && !adds(); }
  bool adds() const { return add[0] > 0 || add[1] > 0 || add[2] > 0; }

  // outer after inner: the inner transform applies first.
  static ColorTransform compose(const ColorTransform& outer, const ColorTransform& inner) {
    ColorTransform r;
    for (int i = 0; i < 3; ++i) {
      r.mul[i] = inner.mul[i] * outer.mul[i];
      r.add[i] = inner.add[i] * outer.mul[i] + outer.add[i];
    }
    return r;
  }
  // Everything in one colour, keeping the shape: a tint, or the pass of a glow outline.
  static ColorTransform solid(std::uint32_t rgb) {
    ColorTransform r;
    for (int i = 0; i < 3; ++i) {
      r.mul[i] = 0;
      r.add[i] = (rgb >> (16 - 8 * i)) & 0xFF;
    }
    return r;
  }
  // Brightness: 0 as drawn, towards white above (1 and more: white), towards black below.
  static ColorTransform brightness(double b) {
    const double f = std::clamp(b, -1.0, 1.0);
    ColorTransform r;
    for (int i = 0; i < 3; ++i) {
      r.mul[i] = 1 - std::abs(f);
      r.add[i] = f > 0 ? 255 * f : 0;
    }
    return r;
  }

  // A colour through the transform.
  std::uint32_t apply(std::uint32_t rgb) const {
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      const double c = ((rgb >> (16 - 8 * i)) & 0xFF) * mul[i] + add[i];
      out |= static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << (16 - 8 * i);
    }
    return out;
  }
};

// An object's own colour effects: its tint, then its brightness over it.
inline ColorTransform ownColorTransform(double brightness, const std::optional<std::uint32_t>& tint) {
  ColorTransform own = tint ? ColorTransform::solid(*tint) : ColorTransform{};
  if (brightness != 0) own = ColorTransform::compose(ColorTransform::brightness(brightness), own);
  return own;
}

}  // namespace pikorin
