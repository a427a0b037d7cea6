#pragma once
// A text field's laid-out lines drawn once into straight-alpha RGBA pixels in their run colours,
// cut to the part that has ink.

#include <cstdint>
#include <vector>

#include "core/ui/display/text_field.h"
#include "platform/ttf_text.h"

namespace pikorin {

struct TextRaster {
  int x = 0;  // where the pixels sit in the field's box
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // empty when nothing shows
};

// Each run is placed on its line's baseline at its laid-out x, so the columns of text art fall
// where the layout measured them. Glyphs outside the field's box are cut off.
TextRaster rasteriseText(const TextField& field, TtfText& text);

}  // namespace pikorin
