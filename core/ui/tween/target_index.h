#pragma once
// The tween engine's index from a target's identity to the newest tween of that target: an
// open-addressed table, so adding and ending tweens allocates nothing once it has grown. Erasing
// only empties a key's value, one write where the lookup ends; the emptied keys are dropped
// together when the table fills, so a target that gets tweens again and again keeps its cell.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pikorin {

class TargetIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::uint32_t find(const void* key) const;
  // The value of the key, kNone when the key is new or emptied: the caller sets it.
  std::uint32_t& at(const void* key);
  void erase(const void* key);
  // Starts fetching where the key lives, for a lookup soon after.
  void prefetch(const void* key) const {
    if (!cells_.empty()) __builtin_prefetch(&cells_[home(key)]);
  }

 private:
  struct Cell {
    const void* key = nullptr;
    std::uint32_t value = kNone;
  };
  std::size_t home(const void* key) const;
  void rebuild();

  std::vector<Cell> cells_;  // a power of two in size, never more than half full of keys
  std::size_t used_ = 0;     // cells with a key, emptied ones included
  std::size_t emptied_ = 0;  // of those, the ones whose value is kNone
};

}  // namespace pikorin
