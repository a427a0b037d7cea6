#pragma once
// Pictures of turned shapes, each drawn once into a texture and copied after: the software
// renderer fills a turned shape's triangles pixel by pixel, many times slower than it copies the
// same pixels. A sprite is found by a key the renderer makes of everything its pixels depend on
// (the drawing, its colours, its scale and rotation, the fraction of a pixel it stands at), so a
// copy placed at whole pixels shows exactly what the triangles drawn there would.
//
// Sprites not used for a while are freed, and their pixels together stay within a budget: when a
// new one would go over it, the least recently used are freed first.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace pikorin {

class ShapeSprites {
 public:
  struct Sprite {
    SDL_Texture* tex = nullptr;
    // Where the texture's top left lands, from the whole pixel the shape's origin stands in.
    SDL_Rect at{0, 0, 0, 0};
    long lastFrame = 0;
  };

  static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

  explicit ShapeSprites(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}
  ~ShapeSprites() { clear(); }
  ShapeSprites(const ShapeSprites&) = delete;
  ShapeSprites& operator=(const ShapeSprites&) = delete;

  // The sprite of the key, marked as used in this frame; null when there is none.
  const Sprite* find(std::uint64_t key, long frame);
  // Whether a sprite of w x h pixels may be kept at all.
  bool fits(int w, int h) const { return w > 0 && h > 0 && bytesOf(w, h) <= budget_ / 4; }
  // Keeps the texture (now owned here) as the key's sprite, freeing the least recently used
  // others while the budget is exceeded.
  const Sprite& add(std::uint64_t key, SDL_Texture* tex, SDL_Rect at, long frame);
  // Frees the sprites last used before the frame.
  void forgetUnusedSince(long frame);
  void clear();

  std::size_t count() const { return sprites_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  static std::size_t bytesOf(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
  void drop(std::unordered_map<std::uint64_t, Sprite>::iterator it);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::unordered_map<std::uint64_t, Sprite> sprites_;
};

}  // namespace pikorin
