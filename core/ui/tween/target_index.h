#pragma once
// The tween engine's index from a target's identity to the newest tween of that target: an
// open-addressed table, so adding and ending tweens allocates nothing once it has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pikorin {

class TargetIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::uint32_t find(const void* key) const;
  // The value of the key, made kNone when the key is new.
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
  void grow();

  std::vector<Cell> cells_;  // a power of two in size, never more than half full
  std::size_t used_ = 0;
};

}  // namespace pikorin
