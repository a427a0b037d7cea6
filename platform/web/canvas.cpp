/*
 * Paints fills, borders, text and pictures into one surface under a stack of clips. Fills and
 * borders are cut into rows by rowSpan and written pixel by pixel in blendSpan, while text and
 * pictures go through SDL blits. The top of clips_ limits both: blendSpan reads it directly, and
 * applyClip copies it to the surface for the blits, so it must run after every change to the
 * stack.
 */
#include "platform/web/canvas.h"

#include <algorithm>

namespace pikorin {

Canvas::Canvas(SDL_Surface* target) : target_(target) {
  clips_.push_back({0, 0, target->w, target->h});
  applyClip();
}

void Canvas::pushClip(const PixelBox& box) {
  const SDL_Rect wanted{box.x, box.y, std::max(0, box.width), std::max(0, box.height)};
  SDL_Rect inside{};
  // A box outside the current clip is still pushed, as an empty rectangle, so that the matching
  // popClip removes this entry and not its parent.
  if (!SDL_IntersectRect(&clips_.back(), &wanted, &inside)) inside = {0, 0, 0, 0};
  clips_.push_back(inside);
  applyClip();
}

void Canvas::popClip() {
  // The bottom entry, the whole surface, stays even after one pop too many; the other methods rely
  // on clips_.back() existing.
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

void Canvas::applyClip() { SDL_SetClipRect(target_, &clips_.back()); }

void Canvas::blendSpan(int y, int left, int right, SDL_Color c) {
  const SDL_Rect& clip = clips_.back();
  if (y < clip.y || y >= clip.y + clip.h) return;
  left = std::max(left, clip.x);
  right = std::min(right, clip.x + clip.w);
  if (left >= right || c.a == 0) return;
  auto* row = static_cast<Uint8*>(target_->pixels) + y * target_->pitch;
  const unsigned sa = c.a;
  for (int x = left; x < right; ++x) {
    Uint8* p = row + x * 4;
    if (sa == 255) {
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      continue;
    }
    // Source over, with straight (not premultiplied) colours on both sides.
    const unsigned da = p[3] * (255 - sa) / 255;
    const unsigned oa = sa + da;
    if (oa == 0) continue;
    p[0] = static_cast<Uint8>((c.r * sa + p[0] * da) / oa);
    p[1] = static_cast<Uint8>((c.g * sa + p[1] * da) / oa);
    p[2] = static_cast<Uint8>((c.b * sa + p[2] * da) / oa);
    p[3] = static_cast<Uint8>(oa);
  }
}

void Canvas::fill(const PixelBox& box, SDL_Color color, const CornerRadii& radii) {
  // Only rows inside the clip are visited, so a very tall box costs no more than its visible part.
  const int top = std::max(box.y, clips_.back().y);
  const int bottom = std::min(box.y + box.height, clips_.back().y + clips_.back().h);
  for (int y = top; y < bottom; ++y) {
    const Span s = rowSpan(box, radii, y);
    blendSpan(y, s.left, s.right, color);
  }
}

void Canvas::frame(const PixelBox& box, const CornerRadii& radii, Side left, Side top, Side right, Side bottom) {
  const PixelBox inner{box.x + left.width, box.y + top.width, box.width - left.width - right.width,
                  box.height - top.width - bottom.width};
  const CornerRadii innerR = innerRadii(radii, left.width, top.width, right.width, bottom.width);
  const int first = std::max(box.y, clips_.back().y);
  const int last = std::min(box.y + box.height, clips_.back().y + clips_.back().h);
  for (int y = first; y < last; ++y) {
    const Span outer = rowSpan(box, radii, y);
    if (outer.empty()) continue;
    // The hole is what the four sides leave open. With square corners, a height of 10 and edges of
    // 2, rows 0-1 take the top colour, rows 2-7 show the hole between the left and right sides,
    // and rows 8-9 take the bottom colour.
    const Span hole = inner.width > 0 && inner.height > 0 ? rowSpan(inner, innerR, y) : Span{};
    if (hole.empty()) {
      // A row of the top or bottom edge; the lower half of the box belongs to the bottom side.
      const bool upper = y < box.y + top.width || (y < box.y + box.height - bottom.width && y < box.y + box.height / 2);
      blendSpan(y, outer.left, outer.right, upper ? top.color : bottom.color);
      continue;
    }
    if (left.width > 0) blendSpan(y, outer.left, hole.left, left.color);
    if (right.width > 0) blendSpan(y, hole.right, outer.right, right.color);
  }
}

void Canvas::text(SDL_Surface* run, int x, int y, SDL_Color color) {
  if (!run || color.a == 0) return;
  SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
  // The run is white, so multiplying by the colour yields the colour itself, and color.a scales
  // the glyph's own alpha. These settings remain on the run after the call.
  SDL_SetSurfaceColorMod(run, color.r, color.g, color.b);
  SDL_SetSurfaceAlphaMod(run, color.a);
  SDL_Rect at{x, y, run->w, run->h};
  SDL_BlitSurface(run, nullptr, target_, &at);
}

void Canvas::image(SDL_Surface* picture, const PixelBox& box) {
  if (!picture || box.width <= 0 || box.height <= 0) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_Rect at{box.x, box.y, box.width, box.height};
  if (picture->w == box.width && picture->h == box.height) {
    SDL_BlitSurface(picture, nullptr, target_, &at);
    return;
  }
  // Smooth stretching needs a surface of the final size; very large boxes fall back to
  // SDL's nearest-pixel scaling, which draws only what the clip lets through.
  constexpr long kMaxStretchPixels = 2048L * 2048L;
  if (static_cast<long>(box.width) * box.height > kMaxStretchPixels) {
    SDL_BlitScaled(picture, nullptr, target_, &at);
    return;
  }
  // SDL_SoftStretchLinear needs both surfaces in the same format and overwrites instead of
  // blending, so the result gets a surface of its own and is blended onto the page afterwards.
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, picture->format->format);
  if (!stretched) return;
  if (SDL_SoftStretchLinear(picture, nullptr, stretched, nullptr) == 0) {
    SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(stretched, nullptr, target_, &at);
  } else {
    SDL_BlitScaled(picture, nullptr, target_, &at);
  }
  SDL_FreeSurface(stretched);
}

}  // namespace pikorin
