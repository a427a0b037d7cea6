#pragma once
// Software drawing into an RGBA surface for the page renderer: blended fills (plain or with
// rounded corners), tinted text runs and scaled images, all inside a stack of clip rectangles.

#include <SDL.h>

#include <vector>

#include "platform/web/box_spans.h"

namespace pikorin {

class Canvas {
 public:
  // Draws into `target`, which must be SDL_PIXELFORMAT_RGBA32 and outlive the canvas.
  explicit Canvas(SDL_Surface* target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return target_->w; }
  int height() const { return target_->h; }

  // Later drawing stays inside `box` as well as inside every clip pushed before.
  void pushClip(const PixelBox& box);
  void popClip();

  void fill(const PixelBox& box, SDL_Color color, const CornerRadii& radii = {});
  // A border of the given widths around the inside of `box`, each side in its own colour.
  struct Side {
    int width = 0;
    SDL_Color color{};
  };
  void frame(const PixelBox& box, const CornerRadii& radii, Side left, Side top, Side right, Side bottom);
  // A white run of text with alpha (as SDL_ttf draws it) painted in `color` with its top left at (x, y).
  void text(SDL_Surface* run, int x, int y, SDL_Color color);
  // An image (SDL_PIXELFORMAT_ARGB8888) stretched smoothly over `box`.
  void image(SDL_Surface* picture, const PixelBox& box);

 private:
  void applyClip();
  void blendSpan(int y, int left, int right, SDL_Color color);

  SDL_Surface* target_;
  std::vector<SDL_Rect> clips_;
};

}  // namespace pikorin
