/*
 * Turns the lines a field has already laid out into a flat list of quads, each pairing a glyph's
 * pixels in the atlas with its place in the field's box. Baselines and run starts are rounded to
 * whole pixels first, then pen position and ink offset are added. Quads from several atlas pages
 * are grouped by page at the end.
 */
#include "platform/text_quads.h"

#include <algorithm>
#include <cmath>

#include "platform/ttf_measurer.h"

namespace pikorin {
namespace {

constexpr int kMaxSide = 4096;

// Cuts the quad to the box [0, w) x [0, h); false when nothing is left.
bool cutTo(GlyphQuad& q, int w, int h) {
  const int l = std::max(0, q.dst.x), t = std::max(0, q.dst.y);
  const int r = std::min(w, q.dst.x + q.dst.w), b = std::min(h, q.dst.y + q.dst.h);
  if (l >= r || t >= b) return false;
  // Must come before dst is overwritten, as it needs the uncut position. A quad at x = -3 and 10
  // wide keeps its source columns 3 to 9.
  q.src = {q.src.x + l - q.dst.x, q.src.y + t - q.dst.y, r - l, b - t};
  q.dst = {l, t, r - l, b - t};
  return true;
}

}  // namespace

void layOutGlyphs(const TextField& field, TtfText& text, GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
  out.clear();
  const int w = std::clamp(static_cast<int>(std::ceil(field.boxWidth())), 0, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(field.boxHeight())), 0, kMaxSide);
  if (w == 0 || h == 0) return;
  // Kept from one field to the next: laying out a changed counter allocates nothing.
  static thread_local std::vector<PlacedGlyph> placed;
  bool severalPages = false;
  for (const LaidLine& line : field.lines()) {
    const int baseline = static_cast<int>(std::lround(line.top + line.baseline));
    for (const LaidRun& run : line.runs) {
      const int px = fontPx(run.style);
      const FontFace face = fontFace(run.style);
      const int runX = static_cast<int>(std::lround(run.x));
      placed.clear();
      text.layOut(run.text, px, face, &placed);
      for (const PlacedGlyph& pg : placed) {
        const AtlasGlyph& g = atlas.glyph(pg.code, px, face);
        // Skipping a glyph moves nothing: the pen positions after it were already set by layOut.
        if (g.page < 0) continue;
        GlyphQuad q{g.page, g.src, {runX + pg.x + g.left, baseline + g.top, g.src.w, g.src.h}, run.style.color & 0xFFFFFF};
        if (!cutTo(q, w, h)) continue;
        severalPages = severalPages || (!out.empty() && q.page != out.front().page);
        out.push_back(q);
      }
    }
  }
  // Comparing with the first quad is enough to notice a second page. The sort has to be stable to
  // keep the drawing order within a page.
  if (severalPages)
    std::stable_sort(out.begin(), out.end(), [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
}

SDL_Rect inkOf(const std::vector<GlyphQuad>& quads) {
  if (quads.empty()) return {0, 0, 0, 0};
  // Starts from the first quad and not from 0, or the box would stretch to the field's corner.
  int l = quads.front().dst.x, t = quads.front().dst.y, r = l, b = t;
  for (const GlyphQuad& q : quads) {
    l = std::min(l, q.dst.x);
    t = std::min(t, q.dst.y);
    r = std::max(r, q.dst.x + q.dst.w);
    b = std::max(b, q.dst.y + q.dst.h);
  }
  return {l, t, r - l, b - t};
}

}  // namespace pikorin
