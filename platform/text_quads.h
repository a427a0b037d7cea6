#pragma once
// A text field's laid-out lines as glyph quads: where each glyph of the atlas goes in the field's
// box and in which run colour.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/ui/display/text_field.h"
#include "platform/glyph_atlas.h"
#include "platform/ttf_text.h"

namespace pikorin {

struct GlyphQuad {
  int page = 0;
  SDL_Rect src{0, 0, 0, 0};  // in the atlas page
  SDL_Rect dst{0, 0, 0, 0};  // in the field's box
  std::uint32_t rgb = 0;
};

// Each run is placed on its line's baseline at its laid-out x, its glyphs where SDL_ttf sets
// them, so the columns of text art fall where the layout measured them. Glyphs are cut at the
// field's box. The quads replace what out held, grouped by page (in drawing order within one).
void layOutGlyphs(const TextField& field, TtfText& text, GlyphAtlas& atlas, std::vector<GlyphQuad>& out);

// The box in the field's box that the quads ink, empty when there are none: all a text can
// change on the screen.
SDL_Rect inkOf(const std::vector<GlyphQuad>& quads);

}  // namespace pikorin
