#pragma once
// Records that only some tweens need. Records never move, so a call keeps running from its record
// while other calls make new ones: they are made in blocks of a fixed size, and a number finds its
// record with a shift and a mask.
//
// RecordBlocks keeps a record per number (a tween's handle), a block made when one of its numbers
// first needs a record. RecordPool hands out numbers of its own, for records rarer still.

#include <cstdint>
#include <memory>
#include <vector>

namespace pikorin {

template <class R>
class RecordBlocks {
 public:
  // The record of this number, its block made when it has none.
  R& make(std::uint32_t i) {
    const std::uint32_t b = i >> kBlockBits;
    if (b >= blocks_.size()) blocks_.resize(b + 1);
    if (!blocks_[b]) blocks_[b] = std::make_unique<R[]>(kBlock);
    return (*this)[i];
  }
  // A record made already.
  R& operator[](std::uint32_t i) { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }

 private:
  static constexpr std::uint32_t kBlockBits = 6;
  static constexpr std::uint32_t kBlock = 1u << kBlockBits;

  std::vector<std::unique_ptr<R[]>> blocks_;
};

template <class R>
class RecordPool {
 public:
  // A cleared record's number.
  std::uint32_t take() {
    if (free_.empty()) {
      records_.make(made_);
      return made_++;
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

 private:
  RecordBlocks<R> records_;
  std::uint32_t made_ = 0;
  std::vector<std::uint32_t> free_;
};

}  // namespace pikorin
