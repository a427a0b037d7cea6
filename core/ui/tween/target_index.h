#pragma once
// The tween engine's index from a target's identity to a number: an open-addressed table, so
// adding and ending tweens allocates nothing once it has grown. Erasing only empties a key's
// value, one write where the lookup ends; the emptied keys are dropped together when the table
// fills, so a target that gets tweens again and again keeps its cell.
//
// The engine keeps a target's key after its last tween ends, so the target finds its number again
// at once; at(key, keep) says which keys a rebuild keeps.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pikorin {

class TargetIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::uint32_t find(const void* key) const;
  // The value of the key, kNone when the key is new or emptied: the caller sets it.
  std::uint32_t& at(const void* key) {
    return at(key, [](const void*, std::uint32_t value) { return value != kNone; });
  }
  // As at(key); should the table fill, only the keys for which keep(key, value) holds stay.
  template <class Keep>
  std::uint32_t& at(const void* key, Keep&& keep);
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
  std::uint32_t& place(const void* key);
  // Makes room for at least one more key: cells_ holds the keys given, every other one dropped.
  void rebuild(const std::vector<Cell>& kept);

  std::vector<Cell> cells_;  // a power of two in size, never more than half full of keys
  std::size_t used_ = 0;     // cells with a key, emptied ones included
  std::size_t emptied_ = 0;  // of those, the ones whose value is kNone
  std::vector<Cell> keeping_;  // what a rebuild keeps, reused
};

template <class Keep>
std::uint32_t& TargetIndex::at(const void* key, Keep&& keep) {
  if ((used_ + 1) * 2 > cells_.size()) {
    keeping_.clear();
    for (const Cell& c : cells_)
      if (c.key && c.value != kNone && keep(c.key, c.value)) keeping_.push_back(c);
    rebuild(keeping_);
  }
  return place(key);
}

}  // namespace pikorin
