#pragma once
// Opaque rectangles written straight into a 32-bit surface, for upright shapes on the software
// screen. The software renderer fills with streaming stores that go around the cache: for the
// many short rows of a screen full of panels, each then blended over by text, that costs several
// times what plain stores do. The pixels are the same.

#include <SDL.h>

#include <cstdint>

namespace pikorin {

// Fills the rectangles with the pixel value, inside clip (already within the surface).
void fillRects(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect* rects, int n, std::uint32_t pixel);

}  // namespace pikorin
