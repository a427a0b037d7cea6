#pragma once
// Glyph coverage blended straight into a 32-bit ARGB surface, for upright unscaled text on the
// software screen. The software renderer would copy each glyph as a surface blit of its own (a
// call, a colour change and a generic per-pixel loop per glyph); blending the atlas's coverage
// bytes here gives the same pixels at a fraction of the cost.
//
// The arithmetic is the renderer's: a glyph pixel is white with the coverage as alpha, under a
// colour and alpha modulation, blended over the target, or added to it.

#include <SDL.h>

#include <cstdint>

namespace pikorin {

struct GlyphBlend {
  SDL_Color mod{255, 255, 255, 255};  // colour and alpha modulation of the white glyph
  bool adding = false;                // added to the target instead of blended over it
};

// Blends the coverage rectangle src (bytes of a coverage image pitch bytes wide) with its top
// left corner at (x, y) on the surface, inside clip (already within the surface).
void compositeGlyph(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch,
                    const SDL_Rect& src, int x, int y, const GlyphBlend& blend);

}  // namespace pikorin
