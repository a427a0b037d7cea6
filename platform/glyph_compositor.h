#pragma once
// Glyph coverage blended straight into a 32-bit ARGB surface, for upright unscaled text on the
// software screen. The software renderer would copy each glyph as a surface blit of its own (a
// call, a colour change and a generic per-pixel loop per glyph); blending the atlas's coverage
// bytes here gives the same pixels at a fraction of the cost.
//
// The arithmetic is the renderer's: a glyph pixel is white with the coverage as alpha, under a
// colour and alpha modulation, blended over the target, or added to it.

#include <SDL.h>

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pikorin {

// How glyphs of one colour are laid on the target, worked out once per colour for every
// coverage value.
class GlyphInk {
 public:
  // mod: the colour and alpha modulation of the white glyph; adding: added to the target
  // instead of blended over it.
  GlyphInk(SDL_Color mod, bool adding);

  bool sameAs(SDL_Color mod, bool adding) const;
  // Blends the coverage rectangle src (bytes of a coverage image pitch bytes wide) with its top
  // left corner at (x, y) on the surface, inside clip (already within the surface).
  void lay(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch, const SDL_Rect& src,
           int x, int y) const;

 private:
  // The renderer blends unmodulated white by its own rule (shares divided by 256), everything
  // else by its modulated one (premultiplied, divided by 255).
  enum class Rule { White, Blend, Add };
  // The pixel the target shows after a glyph pixel of this coverage.
  template <Rule rule>
  std::uint32_t over(std::uint32_t target, std::uint8_t coverage) const;
#if defined(__SSE2__)
  // Four pixels of coverage at once.
  template <Rule rule>
  void overFour(std::uint32_t coverage, std::uint32_t* at) const;
#endif
  template <Rule rule>
  void layBy(SDL_Surface& target, const SDL_Rect& clip, const std::uint8_t* coverage, int pitch, const SDL_Rect& src,
             int x, int y) const;

  SDL_Color mod_;
  bool adding_;
  Rule rule_;
  std::array<std::uint32_t, 256> source_{};  // per coverage: what the glyph puts in, as ARGB
  std::array<std::uint32_t, 256> keep_{};    // per coverage: the share of the target kept
#if defined(__SSE2__)
  __m128i modLanes_;  // the colour, four lanes a pixel, for two pixels
  __m128i modAlpha_;
#endif
};

}  // namespace pikorin
