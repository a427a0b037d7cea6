#include "core/ui/one_shot_timers.h"

#include <algorithm>

namespace pikorin {

OneShotTimers::Id OneShotTimers::start(double nowMs, double delayMs, std::function<void()> fn) {
  entries_.push_back({++lastId_, nowMs + std::max(0.0, delayMs), std::move(fn)});
  return lastId_;
}

void OneShotTimers::stop(Id id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void OneShotTimers::run(double nowMs) {
  std::vector<std::pair<double, Id>> due;  // by time, then by the order they were armed
  for (const auto& e : entries_)
    if (e.dueMs <= nowMs) due.emplace_back(e.dueMs, e.id);
  std::sort(due.begin(), due.end());
  for (const auto& [dueMs, id] : due) {
    // Looked up again: an earlier call of this run may have stopped it.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    auto fn = std::move(it->fn);
    entries_.erase(it);
    if (fn) fn();
  }
}

}  // namespace pikorin
