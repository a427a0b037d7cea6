#pragma once
// A list of callbacks that may be changed while it is being called: a callback added during a
// call waits for the next one, a removed callback is skipped at once and swept after the walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pikorin {

using ListenerId = std::uint64_t;

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId add(Fn fn) {
    entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, std::move(fn), false}));
    return lastId_;
  }

  // Removes one callback by the id add() gave; unknown ids are ignored.
  void remove(ListenerId id) {
    for (auto& e : entries_)
      if (e->id == id && !e->removed) {
        e->removed = true;
        pending_ = true;
      }
    sweep();
  }

  void clear() {
    for (auto& e : entries_) e->removed = true;
    pending_ = true;
    sweep();
  }

  bool empty() const {
    for (auto& e : entries_)
      if (!e->removed) return false;
    return true;
  }

  // Calls every callback present when the call began, in the order they were added.
  void call(Args... args) {
    ++walking_;
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
      Entry& e = *entries_[i];  // entries are boxed, so adding during the walk moves nothing
      if (!e.removed && e.fn) e.fn(args...);
    }
    --walking_;
    sweep();
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    bool removed;
  };

  void sweep() {
    if (walking_ > 0 || !pending_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    pending_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  ListenerId lastId_ = 0;
  int walking_ = 0;
  bool pending_ = false;
};

}  // namespace pikorin
