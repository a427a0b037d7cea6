#include "platform/glyph_compositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pikorin {
namespace {

constexpr int kSide = 63;  // rows end with pixels short of a group of four

// Every coverage value over a spread of target colours, opaque and not. With gaps, the coverage
// is bare in runs of 1 to 9 pixels at every offset, as between a glyph's strokes.
struct Pictures {
  std::vector<std::uint8_t> coverage = std::vector<std::uint8_t>(kSide * kSide);
  SDL_Surface* glyph = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* actual = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  explicit Pictures(bool gaps = false) {
    for (int i = 0; i < kSide * kSide; ++i) {
      const bool bare = gaps && i % 20 <= i / 20 % 9;
      coverage[static_cast<std::size_t>(i)] = bare ? 0 : static_cast<std::uint8_t>(i * 7 % 256);
      static_cast<Uint32*>(glyph->pixels)[i] = static_cast<Uint32>(coverage[static_cast<std::size_t>(i)]) << 24 | 0xFFFFFF;
      const Uint32 seed = static_cast<Uint32>(i) * 2654435761u;
      const Uint32 alpha = i % 3 ? 0xFF000000u : (seed & 0xFF000000u);
      static_cast<Uint32*>(expected->pixels)[i] = static_cast<Uint32*>(actual->pixels)[i] = alpha | (seed >> 4 & 0xFFFFFF);
    }
  }
  ~Pictures() {
    SDL_FreeSurface(glyph);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
  }
};

// The software renderer copies a white glyph texture with a colour and alpha modulation as a
// surface blit; the compositor must set the very same pixels, or text drawn either way differs.
TEST(GlyphInk, SetsThePixelsOfTheRenderersModulatedBlit) {
  struct Case {
    SDL_Color mod;
    bool adding;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, false},  // plain white text: the blit's unmodulated path
      {{0x22, 0x22, 0x22, 255}, false},
      {{0xE0, 0x40, 0x7A, 255}, false},
      {{255, 255, 255, 128}, false},  // faded white
      {{0x2A, 0xA8, 0x76, 77}, false},
      {{0, 0, 0, 255}, false},
      {{0x40, 0x80, 0xFF, 255}, true},  // a colour offset added
      {{255, 255, 255, 255}, true},
      {{0x30, 0x10, 0x90, 100}, true},
  };
  for (const Case& c : cases)
    for (const bool gaps : {false, true}) {
      Pictures p(gaps);
      SDL_SetSurfaceBlendMode(p.glyph, c.adding ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceColorMod(p.glyph, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetSurfaceAlphaMod(p.glyph, c.mod.a);
      SDL_Rect whole{0, 0, kSide, kSide};
      ASSERT_EQ(SDL_BlitSurface(p.glyph, nullptr, p.expected, &whole), 0) << SDL_GetError();
      GlyphInk(c.mod, c.adding).lay(*p.actual, whole, p.coverage.data(), kSide, whole, 0, 0);
      int wrong = 0;
      for (int i = 0; i < kSide * kSide; ++i) {
        const Uint32 e = static_cast<Uint32*>(p.expected->pixels)[i], a = static_cast<Uint32*>(p.actual->pixels)[i];
        if (e != a && wrong++ < 3)
          ADD_FAILURE() << "mod " << int(c.mod.r) << "," << int(c.mod.g) << "," << int(c.mod.b) << "," << int(c.mod.a)
                        << (c.adding ? " added" : " blended") << (gaps ? " with gaps" : "")
                        << ": coverage " << int(p.coverage[static_cast<std::size_t>(i)])
                        << " expected " << std::hex << e << " got " << a << std::dec;
      }
    }
}

// Only the part of the glyph inside the clip and the target is touched, from the right place of
// the coverage image.
TEST(GlyphInk, DrawsOnlyInsideTheClip) {
  Pictures p;
  const SDL_Rect clip{10, 12, 20, 9};
  const SDL_Rect src{5, 6, 30, 30};  // of the coverage image
  const int x = 4, y = 8;
  std::vector<Uint32> before(static_cast<Uint32*>(p.actual->pixels), static_cast<Uint32*>(p.actual->pixels) + kSide * kSide);
  GlyphInk({0, 0, 0, 255}, false).lay(*p.actual, clip, p.coverage.data(), kSide, src, x, y);
  for (int py = 0; py < kSide; ++py)
    for (int px = 0; px < kSide; ++px) {
      const Uint32 now = static_cast<Uint32*>(p.actual->pixels)[py * kSide + px], was = before[static_cast<std::size_t>(py * kSide + px)];
      const bool inside = px >= clip.x && px < clip.x + clip.w && py >= clip.y && py < clip.y + clip.h;
      if (!inside) {
        ASSERT_EQ(now, was) << "touched outside the clip at " << px << "," << py;
        continue;
      }
      // Black at full modulation leaves the target's colour times (255 - coverage) / 255.
      const int a = p.coverage[static_cast<std::size_t>((src.y + py - y) * kSide + src.x + px - x)];
      const int expectedRed = static_cast<int>((255 - a) * (was >> 16 & 0xFF) / 255);
      ASSERT_EQ(static_cast<int>(now >> 16 & 0xFF), expectedRed) << "at " << px << "," << py;
    }
}

}  // namespace
}  // namespace pikorin
