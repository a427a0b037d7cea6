/*
 * Draws the runs of a laid-out field into a buffer the size of the field's box, then copies out
 * the part with ink. Glyphs arrive as white surfaces whose alpha is the coverage, and layOver
 * blends them in the run's colour over what is there. The buffer is made only when a run yields a
 * surface, so a blank field returns early with an empty raster.
 */
#include "platform/text_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/ttf_measurer.h"

namespace pikorin {
namespace {

constexpr int kMaxSide = 4096;

// Lays white glyph coverage over the pixels in a colour (straight alpha, "over").
void layOver(std::vector<std::uint8_t>& into, int w, int h, SDL_Surface* glyphs, int dx, int dy, std::uint32_t rgb) {
  const unsigned cr = rgb >> 16 & 0xFF, cg = rgb >> 8 & 0xFF, cb = rgb & 0xFF;
  // Begins at the first row inside the box: with dy = -3 the glyph rows 0 to 2 are skipped.
  // Columns work the same way.
  for (int y = std::max(0, -dy); y < glyphs->h && y + dy < h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
    for (int x = std::max(0, -dx); x < glyphs->w && x + dx < w; ++x) {
      const unsigned sa = src[x] >> 24;
      if (!sa) continue;
      std::uint8_t* d = into.data() + (static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x + dx)) * 4;
      // The old pixel keeps the share the glyph leaves uncovered: coverage 128 over an opaque
      // pixel gives da = 127 and a = 255. Colours are weighted by these and divided by a, which
      // can't be 0 because sa isn't.
      const unsigned da = d[3] * (255 - sa) / 255, a = sa + da;
      d[0] = static_cast<std::uint8_t>((cr * sa + d[0] * da) / a);
      d[1] = static_cast<std::uint8_t>((cg * sa + d[1] * da) / a);
      d[2] = static_cast<std::uint8_t>((cb * sa + d[2] * da) / a);
      d[3] = static_cast<std::uint8_t>(a);
    }
  }
}

// True for an empty string too. Only the ASCII space counts, so a run of ideographic spaces is
// still rendered.
bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

TextRaster rasteriseText(const TextField& field, TtfText& text) {
  TextRaster out;
  const int w = std::clamp(static_cast<int>(std::ceil(field.boxWidth())), 0, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(field.boxHeight())), 0, kMaxSide);
  if (w == 0 || h == 0) return out;
  std::vector<std::uint8_t> box;
  for (const LaidLine& line : field.lines())
    for (const LaidRun& run : line.runs) {
      if (blank(run.text)) continue;
      const int px = fontPx(run.style);
      const FontFace face = fontFace(run.style);
      SDL_Surface* glyphs = text.render(run.text, px, face);
      if (!glyphs) continue;
      if (box.empty()) box.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
      const int dx = static_cast<int>(std::lround(run.x));
      // The surface's top lies the ascent above its baseline. A line at 10 with baseline 15.6
      // rounds to 26, and an ascent of 14 puts the surface at 12.
      const int dy = static_cast<int>(std::lround(line.top + line.baseline)) - text.metrics(px, face).ascent;
      layOver(box, w, h, glyphs, dx, dy, run.style.color);
      // The surface belongs to this loop once render returns it.
      SDL_FreeSurface(glyphs);
    }
  if (box.empty()) return out;
  // Only the inked part is kept: most of a field is blank, and blank pixels cost time to draw.
  int l = w, t = h, r = -1, b = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (box[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + 3]) {
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
  // Still -1 when no pixel got any alpha, for instance because the glyphs fell outside the box.
  if (r < 0) return out;
  out.x = l;
  out.y = t;
  // Both edges are inked columns, hence the + 1: ink from 4 to 9 is 6 wide.
  out.width = r - l + 1;
  out.height = b - t + 1;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(box.data() + (static_cast<std::size_t>(y + t) * static_cast<std::size_t>(w) + static_cast<std::size_t>(l)) * 4,
                static_cast<std::size_t>(out.width) * 4, out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4);
  return out;
}

}  // namespace pikorin
