#include "platform/quad_blitter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pikorin {
namespace {

// Corners are kept in half pixels, as the renderer keeps them: a pixel's centre is a whole point.
constexpr int kHalf = 2;

struct Pt {
  int x = 0;
  int y = 0;
};

// (b - a) x (c - a)
long long cross(Pt a, Pt b, long long cx, long long cy) {
  return static_cast<long long>(b.x - a.x) * (cy - a.y) - static_cast<long long>(b.y - a.y) * (cx - a.x);
}

// Whether the edge a -> b is a top or left edge, whose pixel centres belong to the triangle.
bool topLeft(Pt a, Pt b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

long long floorDiv(long long n, long long d) {
  const long long q = n / d;
  return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}
long long ceilDiv(long long n, long long d) { return -floorDiv(-n, d); }

// Narrows the columns first..last to those where c + x * step is not negative.
void keepNotNegative(long long c, long long step, long long& first, long long& last) {
  if (step > 0) first = std::max(first, ceilDiv(-c, step));
  else if (step < 0) last = std::min(last, floorDiv(c, -step));
  else if (c < 0) last = first - 1;
}

// A number n / d stepped by a constant: the quotient and remainder kept, no division per step.
struct Stepper {
  long long q = 0, r = 0, dq = 0, dr = 0, d = 1;
  Stepper(long long start, long long step, long long divisor) : d(divisor) {
    q = floorDiv(start, d);
    r = start - q * d;
    dq = floorDiv(step, d);
    dr = step - dq * d;
  }
  void next() {
    q += dq;
    r += dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

struct Modulation {
  std::uint32_t r, g, b, a;
  bool colour, alpha;
};

// The renderer's blend of one texel over a target pixel (shares divided by 255, rounded down).
template <bool modulated>
inline std::uint32_t blendOver(std::uint32_t s, std::uint32_t d, Modulation m) {
  std::uint32_t sa = s >> 24, sr = s >> 16 & 0xFF, sg = s >> 8 & 0xFF, sb = s & 0xFF;
  if constexpr (modulated) {
    if (m.colour) sr = sr * m.r / 255, sg = sg * m.g / 255, sb = sb * m.b / 255;
    if (m.alpha) sa = sa * m.a / 255;
  }
  if (sa == 0) return d;
  if (sa == 255) return 0xFF000000u | sr << 16 | sg << 8 | sb;
  sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  const std::uint32_t keep = 255 - sa;
  const std::uint32_t da = d >> 24, dr = d >> 16 & 0xFF, dg = d >> 8 & 0xFF, db = d & 0xFF;
  return (sa + keep * da / 255) << 24 | (sr + keep * dr / 255) << 16 | (sg + keep * dg / 255) << 8 | (sb + keep * db / 255);
}

// The renderer's adding of a texel's white silhouette in the modulation's colour; the target's
// alpha stays.
inline std::uint32_t addOnto(std::uint32_t s, std::uint32_t d, Modulation m) {
  std::uint32_t sa = s >> 24, sr = m.r, sg = m.g, sb = m.b;
  if (m.alpha) sa = sa * m.a / 255;
  if (sa == 0) return d;
  if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  const std::uint32_t r = std::min(255u, sr + (d >> 16 & 0xFF)), g = std::min(255u, sg + (d >> 8 & 0xFF)),
                      b = std::min(255u, sb + (d & 0xFF));
  return (d & 0xFF000000u) | r << 16 | g << 8 | b;
}

// modulated: the modulation is not plain opaque white (always so when adding).
template <QuadBlend blend, bool modulated>
void blitTriangle(SDL_Surface& target, const SDL_Rect& clip, const ArgbImage& image, const SDL_Vertex* v0,
                  const SDL_Vertex* v1, const SDL_Vertex* v2, const Modulation m) {
  const SDL_Vertex* v[3] = {v0, v1, v2};
  Pt d[3], s[3];
  for (int i = 0; i < 3; ++i) {
    // Truncated as the renderer truncates them.
    d[i] = {static_cast<int>(v[i]->position.x) * kHalf, static_cast<int>(v[i]->position.y) * kHalf};
    s[i] = {static_cast<int>(v[i]->tex_coord.x * static_cast<float>(image.w)),
            static_cast<int>(v[i]->tex_coord.y * static_cast<float>(image.h))};
  }
  long long area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  // Texel positions reach the largest corner's included: that corner is the last texel.
  const int maxX = std::max({s[0].x, s[1].x, s[2].x}), minX = std::min({s[0].x, s[1].x, s[2].x});
  const int maxY = std::max({s[0].y, s[1].y, s[2].y}), minY = std::min({s[0].y, s[1].y, s[2].y});
  for (Pt& p : s) {
    if (maxX > minX && p.x == maxX) --p.x;
    if (maxY > minY && p.y == maxY) --p.y;
    // Every texel position lies between the corners': inside the image when they are.
    if (p.x < 0 || p.y < 0 || p.x >= image.w || p.y >= image.h) return;
  }
  // The pixels of the corners' box (in half pixels, shifted back), within the clip.
  const int loX = std::min({d[0].x, d[1].x, d[2].x}), hiX = std::max({d[0].x, d[1].x, d[2].x});
  const int loY = std::min({d[0].y, d[1].y, d[2].y}), hiY = std::max({d[0].y, d[1].y, d[2].y});
  int boxX = loX / kHalf, boxY = loY / kHalf;
  int boxR = boxX + (hiX - loX) / kHalf, boxB = boxY + (hiY - loY) / kHalf;
  boxX = std::max(boxX, clip.x), boxY = std::max(boxY, clip.y);
  boxR = std::min(boxR, clip.x + clip.w), boxB = std::min(boxB, clip.y + clip.h);
  if (boxX >= boxR || boxY >= boxB) return;

  const bool clockwise = area > 0;
  const long long sign = clockwise ? 1 : -1;
  area = std::llabs(area);
  // The edge functions at the first pixel's centre, and their steps a pixel right and down.
  const long long px = static_cast<long long>(boxX) * kHalf + kHalf / 2, py = static_cast<long long>(boxY) * kHalf + kHalf / 2;
  const int edge[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  long long row[3], stepX[3], stepY[3], bias[3];
  for (int i = 0; i < 3; ++i) {
    const Pt a = d[edge[i][0]], b = d[edge[i][1]];
    row[i] = sign * cross(a, b, px, py);
    stepX[i] = sign * static_cast<long long>(a.y - b.y) * kHalf;
    stepY[i] = sign * static_cast<long long>(b.x - a.x) * kHalf;
    bias[i] = topLeft(a, b, clockwise) ? 0 : -1;
  }
  // Texel position = (w0 * (s0 - s2) + w1 * (s1 - s2) + s2 * area) / area.
  const long long ax = s[0].x - s[2].x, bx = s[1].x - s[2].x, ay = s[0].y - s[2].y, by = s[1].y - s[2].y;
  const long long slopeX = stepX[0] * ax + stepX[1] * bx, slopeY = stepX[0] * ay + stepX[1] * by;
  const int width = boxR - boxX;
  auto* targetRow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(boxY) * target.pitch) + boxX;
  const SDL_Rect& ink = image.ink->box;
  const std::int32_t* const spans = image.ink->spans.data();
  const std::uint32_t* const texels = image.pixels;
  const std::ptrdiff_t pitch = image.w;
  for (int y = boxY; y < boxB; ++y) {
    // The columns where all three edge functions (with their bias) are not negative, and whose
    // texels lie in the ink's box.
    long long first = 0, last = width - 1;
    for (int i = 0; i < 3; ++i) keepNotNegative(row[i] + bias[i], stepX[i], first, last);
    const long long u0 = row[0] * ax + row[1] * bx + s[2].x * area, v0 = row[0] * ay + row[1] * by + s[2].y * area;
    keepNotNegative(u0 - ink.x * area, slopeX, first, last);
    keepNotNegative((ink.x + ink.w) * area - 1 - u0, -slopeX, first, last);
    keepNotNegative(v0 - ink.y * area, slopeY, first, last);
    keepNotNegative((ink.y + ink.h) * area - 1 - v0, -slopeY, first, last);
    if (first <= last) {
      Stepper u(u0 + first * slopeX, slopeX, area), t(v0 + first * slopeY, slopeY, area);
      std::uint32_t* out = targetRow + first;
      for (long long x = first; x <= last; ++x, ++out, u.next(), t.next()) {
        const std::int32_t* span = spans + 2 * t.q;
        if (u.q < span[0] || u.q >= span[1]) continue;  // beside the row's ink
        const std::uint32_t texel = texels[t.q * pitch + u.q];
        if (texel < 0x01000000u) continue;  // clear: nothing changes
        if constexpr (blend == QuadBlend::Blend) *out = blendOver<modulated>(texel, *out, m);
        else *out = addOnto(texel, *out, m);
      }
    }
    for (int i = 0; i < 3; ++i) row[i] += stepY[i];
    targetRow = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(targetRow) + target.pitch);
  }
}

}  // namespace

InkMap InkMap::of(const std::uint32_t* pixels, int w, int h) {
  InkMap ink;
  ink.spans.assign(static_cast<std::size_t>(std::max(h, 0)) * 2, 0);
  int left = w, right = 0, top = h, bottom = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * w;
    int from = 0, to = w;
    while (from < w && row[from] < 0x01000000u) ++from;
    if (from == w) continue;
    while (row[to - 1] < 0x01000000u) --to;
    ink.spans[2 * static_cast<std::size_t>(y)] = from;
    ink.spans[2 * static_cast<std::size_t>(y) + 1] = to;
    left = std::min(left, from), right = std::max(right, to);
    top = std::min(top, y), bottom = y + 1;
  }
  if (left < right) ink.box = {left, top, right - left, bottom - top};
  return ink;
}

void blitQuad(SDL_Surface& target, const SDL_Rect& clip, const ArgbImage& image, const SDL_Vertex (&quad)[4],
              QuadBlend blend) {
  if (!image.pixels || !image.ink || image.ink->box.w <= 0 || clip.w <= 0 || clip.h <= 0) return;
  const SDL_Color c = quad[0].color;
  const Modulation m{c.r, c.g, c.b, c.a, c.r != 255 || c.g != 255 || c.b != 255, c.a != 255};
  if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
  const bool modulated = m.colour || m.alpha;
  for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
    const SDL_Vertex *a = &quad[tri[0]], *b = &quad[tri[1]], *c = &quad[tri[2]];
    if (blend == QuadBlend::Add) blitTriangle<QuadBlend::Add, true>(target, clip, image, a, b, c, m);
    else if (modulated) blitTriangle<QuadBlend::Blend, true>(target, clip, image, a, b, c, m);
    else blitTriangle<QuadBlend::Blend, false>(target, clip, image, a, b, c, m);
  }
  if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
}

}  // namespace pikorin
