#pragma once
// The one-shot millisecond timer: calls that run once after a delay in milliseconds of the
// running clock. Unlike delayed calls of the tween engine, they also run while tweens are paused
// (the 180 ms delay of buttons relies on it).

#include <cstdint>
#include <functional>
#include <vector>

namespace pikorin {

class OneShotTimers {
 public:
  using Id = std::uint64_t;

  // Arms a call for nowMs + delayMs; returns its id.
  Id start(double nowMs, double delayMs, std::function<void()> fn);
  // Disarms a pending call; unknown or fired ids are ignored.
  void stop(Id id);
  // Runs every call due by nowMs, earliest first (equal times in the order they were armed).
  // Calls armed while running wait for the next run.
  void run(double nowMs);
  std::size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    Id id;
    double dueMs;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace pikorin
