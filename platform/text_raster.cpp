#include "platform/text_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/ttf_measurer.h"

namespace pikorin {
namespace {

constexpr int kMaxSide = 4096;

// White glyph coverage laid over what is there (both white, so only the alpha adds up).
void layOver(SDL_Surface* into, SDL_Surface* glyphs, int dx, int dy) {
  for (int y = std::max(0, -dy); y < glyphs->h && y + dy < into->h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + (y + dy) * into->pitch);
    for (int x = std::max(0, -dx); x < glyphs->w && x + dx < into->w; ++x) {
      const Uint32 sa = src[x] >> 24;
      if (!sa) continue;
      const Uint32 da = dst[x + dx] >> 24;
      const Uint32 a = sa + da * (255 - sa) / 255;
      dst[x + dx] = (a << 24) | 0xFFFFFF;
    }
  }
}

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

TextRaster rasteriseText(const TextField& field, TtfText& text) {
  TextRaster out;
  const int w = std::clamp(static_cast<int>(std::ceil(field.boxWidth())), 0, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(field.boxHeight())), 0, kMaxSide);
  const auto& lines = field.lines();
  bool anyInk = false;
  for (const LaidLine& line : lines)
    for (const LaidRun& run : line.runs) anyInk = anyInk || !blank(run.text);
  if (w == 0 || h == 0 || !anyInk) return out;

  out.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out.surface) return out;
  SDL_FillRect(out.surface, nullptr, 0);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const LaidLine& line = lines[li];
    // Bands that tile the surface: a line owns the rows down to the next line's top.
    const int top = li == 0 ? 0 : std::clamp(static_cast<int>(std::lround(line.top)), 0, h);
    const int bottom = li + 1 == lines.size() ? h : std::clamp(static_cast<int>(std::lround(lines[li + 1].top)), 0, h);
    for (std::size_t ri = 0; ri < line.runs.size(); ++ri) {
      const LaidRun& run = line.runs[ri];
      const int left = ri == 0 ? 0 : std::clamp(static_cast<int>(std::lround(run.x)), 0, w);
      const int right =
          ri + 1 == line.runs.size() ? w : std::clamp(static_cast<int>(std::lround(line.runs[ri + 1].x)), 0, w);
      if (blank(run.text)) continue;
      const int px = fontPx(run.style);
      const FontFace face = fontFace(run.style);
      if (SDL_Surface* glyphs = text.render(run.text, px, face)) {
        const int dx = static_cast<int>(std::lround(run.x));
        const int dy = static_cast<int>(std::lround(line.top + line.baseline)) - text.metrics(px, face).ascent;
        layOver(out.surface, glyphs, dx, dy);
        SDL_FreeSurface(glyphs);
      }
      if (right > left && bottom > top) out.runs.push_back({{left, top, right - left, bottom - top}, run.style.color});
    }
  }
  const bool oneColour = std::all_of(out.runs.begin(), out.runs.end(),
                                     [&](const TextRaster::Run& r) { return r.rgb == out.runs.front().rgb; });
  if (oneColour && !out.runs.empty()) out.runs = {{{0, 0, w, h}, out.runs.front().rgb}};
  return out;
}

}  // namespace pikorin
