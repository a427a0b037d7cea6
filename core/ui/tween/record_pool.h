#pragma once
// A pool of records that only some tweens need, reused by number. Records never move, so a call
// keeps running from its record while other calls take new ones: they are made in blocks of a
// fixed size, and a number finds its record with a shift and a mask.

#include <cstdint>
#include <memory>
#include <vector>

namespace pikorin {

template <class R>
class RecordPool {
 public:
  // A cleared record's number.
  std::uint32_t take() {
    if (free_.empty()) {
      if (made_ % kBlock == 0) blocks_.push_back(std::make_unique<R[]>(kBlock));
      return made_++;
    }
    const std::uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  // Clears the record (R::clear) and gives it back.
  void give(std::uint32_t i) {
    record(i).clear();
    free_.push_back(i);
  }
  R& operator[](std::uint32_t i) { return record(i); }
  // Where a record lies, to fetch it ahead.
  const R* at(std::uint32_t i) const { return &record(i); }

 private:
  static constexpr std::uint32_t kBlockBits = 6;
  static constexpr std::uint32_t kBlock = 1u << kBlockBits;

  R& record(std::uint32_t i) const { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }

  std::vector<std::unique_ptr<R[]>> blocks_;
  std::uint32_t made_ = 0;
  std::vector<std::uint32_t> free_;
};

}  // namespace pikorin
