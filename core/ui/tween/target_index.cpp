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

std::uint32_t& TargetIndex::at(const void* key) {
  if ((used_ + 1) * 2 > cells_.size()) grow();
  std::size_t i = home(key);
  for (; cells_[i].key && cells_[i].key != key; i = (i + 1) & (cells_.size() - 1)) {
  }
  if (!cells_[i].key) {
    cells_[i] = {key, kNone};
    ++used_;
  }
  return cells_[i].value;
}

void TargetIndex::erase(const void* key) {
  if (cells_.empty()) return;
  const std::size_t mask = cells_.size() - 1;
  std::size_t i = home(key);
  for (; cells_[i].key != key; i = (i + 1) & mask)
    if (!cells_[i].key) return;
  // Shifts later cells of the same run back, so that no lookup stops at the hole.
  for (std::size_t j = (i + 1) & mask; cells_[j].key; j = (j + 1) & mask) {
    const std::size_t h = home(cells_[j].key);
    if (((j - h) & mask) >= ((j - i) & mask)) {
      cells_[i] = cells_[j];
      i = j;
    }
  }
  cells_[i] = {};
  --used_;
}

void TargetIndex::grow() {
  std::vector<Cell> old = std::move(cells_);
  cells_.assign(std::max<std::size_t>(16, old.size() * 2), Cell{});
  used_ = 0;
  for (const Cell& c : old)
    if (c.key) at(c.key) = c.value;
}

}  // namespace pikorin
