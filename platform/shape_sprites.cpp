/*
 * Keeps textures in a table by key, with a running total of their bytes. Finding or adding a
 * sprite stamps it with the frame, and the oldest stamp goes first when room is needed. Removals
 * pass through drop, so texture, total and entry change together.
 */
#include "platform/shape_sprites.h"

#include <algorithm>

namespace pikorin {

const ShapeSprites::Sprite* ShapeSprites::find(std::uint64_t key, long frame) {
  const auto it = sprites_.find(key);
  if (it == sprites_.end()) return nullptr;
  it->second.lastFrame = frame;
  return &it->second;
}

const ShapeSprites::Sprite& ShapeSprites::add(std::uint64_t key, SDL_Texture* tex, SDL_Rect at, long frame) {
  if (const auto old = sprites_.find(key); old != sprites_.end()) drop(old);
  const std::size_t size = bytesOf(at.w, at.h);
  // Stops at an empty table, so a sprite larger than the whole budget is still kept, alone.
  while (!sprites_.empty() && bytes_ + size > budget_)
    drop(std::min_element(sprites_.begin(), sprites_.end(),
                          [](const auto& a, const auto& b) { return a.second.lastFrame < b.second.lastFrame; }));
  bytes_ += size;
  return sprites_[key] = Sprite{tex, at, frame};
}

void ShapeSprites::forgetUnusedSince(long frame) {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    // Erasing invalidates only the erased iterator, so the next one is taken before the drop.
    const auto next = std::next(it);
    if (it->second.lastFrame < frame) drop(it);
    it = next;
  }
}

void ShapeSprites::clear() {
  while (!sprites_.empty()) drop(sprites_.begin());
}

void ShapeSprites::drop(std::unordered_map<std::uint64_t, Sprite>::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  bytes_ -= bytesOf(it->second.at.w, it->second.at.h);
  sprites_.erase(it);
}

}  // namespace pikorin
