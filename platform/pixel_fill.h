#pragma once
// Rectangles of one colour written straight into a 32-bit ARGB surface, for upright shapes on the
// software screen. The software renderer fills with streaming stores that go around the cache:
// for the many short rows of a screen full of panels, each then blended over by text, that costs
// several times what plain stores do. Half-transparent ones it would blend as copies of a tile,
// a call and a generic per-pixel loop per row. The pixels are the same as the renderer's.

#include <SDL.h>

#include <cstdint>

namespace pikorin {

// Fills the rectangles with the pixel value, inside clip (already within the surface).
void fillRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t pixel);
// Blends the colour (0xAARRGGBB, alpha below 255) over the rectangles as the renderer copies an
// unmodulated texture of it: each channel keeps (255 - alpha) / 256 of the target and adds
// alpha / 256 of the colour (of 255 for the alpha itself).
void blendRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t argb);

}  // namespace pikorin
