#pragma once
// A pool of records that only some tweens need, reused by number. Records never move, so a call
// keeps running from its record while other calls take new ones.

#include <cstdint>
#include <deque>
#include <vector>

namespace pikorin {

template <class R>
class RecordPool {
 public:
  // A cleared record's number.
  std::uint32_t take() {
    if (free_.empty()) {
      records_.emplace_back();
      return static_cast<std::uint32_t>(records_.size() - 1);
    }
    const std::uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  // Clears the record (R::clear) and gives it back.
  void give(std::uint32_t i) {
    records_[i].clear();
    free_.push_back(i);
  }
  R& operator[](std::uint32_t i) { return records_[i]; }
  // Where a record lies, to fetch it ahead.
  const R* at(std::uint32_t i) const { return &records_[i]; }

 private:
  std::deque<R> records_;
  std::vector<std::uint32_t> free_;
};

}  // namespace pikorin
