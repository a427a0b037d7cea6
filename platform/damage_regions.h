#pragma once
// What changed on the screen between two frames, as a few disjoint rectangles to draw again.
//
// A frame is a list of pieces in drawing order: the objects drawn as one unit (a shape, a text, a
// bitmap, a cached or glowing subtree), each with a hash of everything its pixels depend on (its
// placement, alpha, colours, clip and content) and the box of target pixels it can touch. A pixel
// outside every changed piece's boxes, old and new, is covered by the same pieces in the same
// order with the same looks, so it already shows what the new frame would draw there.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/ui/display/display_object.h"

namespace pikorin {

struct DrawnPiece {
  std::weak_ptr<const DisplayObject> owner;  // an object not held by a shared_ptr always counts as changed
  const DisplayObject* key = nullptr;
  std::uint64_t look = 0;
  SDL_Rect box{0, 0, 0, 0};
  SDL_Rect opaque{0, 0, 0, 0};  // pixels it covers in an opaque colour, hiding all drawn before
  bool alive() const { return key && owner.lock().get() == key; }
};

class DamageRegions {
 public:
  // Rectangles of the target (of width x height pixels) that differ between the frames, merged
  // until none overlaps another. False when drawing the whole frame again is cheaper or needed.
  bool find(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& now, int width, int height,
            std::vector<SDL_Rect>& out);

  // Merges rectangles until no two overlap (or nearly touch), each clamped to the target.
  static void makeDisjoint(std::vector<SDL_Rect>& rects, int width, int height);

 private:
  std::unordered_map<const DisplayObject*, std::size_t> indexBefore_;
};

}  // namespace pikorin
