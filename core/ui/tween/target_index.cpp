#include "core/ui/tween/target_index.h"

#include <algorithm>
#include <bit>

namespace pikorin {

std::size_t TargetIndex::home(const void* key) const {
  // Objects are aligned, so the low bits carry nothing; mix the rest.
  const auto h = (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h >> 20) & (cells_.size() - 1);
}

std::uint32_t TargetIndex::find(const void* key) const {
  if (cells_.empty()) return kNone;
  for (std::size_t i = home(key);; i = (i + 1) & (cells_.size() - 1)) {
    if (cells_[i].key == key) return cells_[i].value;
    if (!cells_[i].key) return kNone;
  }
}

std::uint32_t& TargetIndex::place(const void* key) {
  std::size_t i = home(key);
  for (; cells_[i].key && cells_[i].key != key; i = (i + 1) & (cells_.size() - 1)) {
  }
  if (!cells_[i].key) {
    cells_[i] = {key, kNone};
    ++used_;
  } else if (cells_[i].value == kNone) {
    --emptied_;  // the caller gives it a value again
  }
  return cells_[i].value;
}

void TargetIndex::erase(const void* key) {
  if (cells_.empty()) return;
  for (std::size_t i = home(key);; i = (i + 1) & (cells_.size() - 1)) {
    if (!cells_[i].key) return;
    if (cells_[i].key != key) continue;
    if (cells_[i].value != kNone) ++emptied_;
    cells_[i].value = kNone;
    return;
  }
}

// Doubles the table only when the keys kept would fill a quarter of it, so there is room to add
// as many again before the next rebuild.
void TargetIndex::rebuild(const std::vector<Cell>& kept) {
  std::size_t size = std::max<std::size_t>(16, cells_.size());
  while ((kept.size() + 1) * 4 > size) size *= 2;
  cells_.assign(size, Cell{});
  used_ = emptied_ = 0;
  for (const Cell& c : kept) place(c.key) = c.value;
}

}  // namespace pikorin
