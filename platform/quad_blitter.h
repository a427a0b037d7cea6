#pragma once
// Turned and scaled copies of a 32-bit ARGB image straight into the software screen's ARGB
// surface. The software renderer draws a textured quad as two triangles with a generic per-pixel
// loop (two 64-bit divisions, a format decode and encode per pixel): a handful of turned caches
// cost more than the rest of a frame. This draws the same pixels: the same corners (truncated to
// whole pixels, tested at pixel centres with the same fill rule), the same nearest texel, and the
// renderer's own blending arithmetic; only the work per pixel is cheaper (spans found per row,
// texel positions stepped, clear texels skipped).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pikorin {

// Where an image has ink (texels that are not clear): per row the columns from and to (past the
// last), and the box around them. A copy never looks at the clear texels around the ink, which
// are most of a figure's cache.
struct InkMap {
  std::vector<std::int32_t> spans;  // from, to for each row; 0, 0 for a clear row
  SDL_Rect box{0, 0, 0, 0};
  static InkMap of(const std::uint32_t* pixels, int w, int h);
};

// An image in the screen's pixel layout, 0xAARRGGBB with straight alpha, and its ink.
struct ArgbImage {
  const std::uint32_t* pixels = nullptr;
  int w = 0;
  int h = 0;
  const InkMap* ink = nullptr;
};

// How the image's pixels land: blended over the target under a colour and alpha modulation, or
// (adding) as a white silhouette in the modulation's colour added to it.
enum class QuadBlend { Blend, Add };

// Draws the triangles (0, 1, 2) and (0, 2, 3) of the quad, whose vertices carry the image's
// texture coordinates (0 to 1) and one modulation colour, onto the target inside clip (already
// within the target).
void blitQuad(SDL_Surface& target, const SDL_Rect& clip, const ArgbImage& image, const SDL_Vertex (&quad)[4],
              QuadBlend blend);

}  // namespace pikorin
