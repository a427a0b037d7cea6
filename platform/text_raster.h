#pragma once
// A text field's laid-out lines drawn once into a white-on-clear surface; the renderer colours
// each run when it draws, so one raster serves every colour effect.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/ui/display/text_field.h"
#include "platform/ttf_text.h"

namespace pikorin {

struct TextRaster {
  SDL_Surface* surface = nullptr;  // ARGB8888, the field's box; none when nothing shows
  struct Run {
    SDL_Rect area;  // the part of the surface drawn in this colour
    std::uint32_t rgb;
  };
  std::vector<Run> runs;  // non-overlapping; one covering everything when all share a colour
};

// The caller frees the surface. Each run is placed on its line's baseline at its laid-out x, so
// the columns of text art fall where the layout measured them.
TextRaster rasteriseText(const TextField& field, TtfText& text);

}  // namespace pikorin
