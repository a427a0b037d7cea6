/*
 * Keeps options in a flat list searched front to back by exact key; set() appends only when that
 * search finds nothing.
 */
#include "core/ui/tween/tween_options.h"

#include <algorithm>

namespace pikorin {

TweenOptions::TweenOptions(std::initializer_list<Entry> entries) {
  // Going through set() makes a=1, b=2, a=3 end as a=3, b=2.
  for (const auto& e : entries) set(e.first, e.second);
}

const TweenArg* TweenOptions::find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

TweenArg* TweenOptions::find(std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

void TweenOptions::set(std::string_view key, TweenArg arg) {
  // Appending can reallocate, so pointers from an earlier find() must not be used afterwards.
  if (TweenArg* existing = find(key))
    *existing = std::move(arg);
  else
    entries_.emplace_back(std::string(key), std::move(arg));
}

std::optional<TweenArg> TweenOptions::take(std::string_view key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return std::nullopt;
  // Moved out first, because erase() shifts the later entries down over this one.
  TweenArg out = std::move(it->second);
  entries_.erase(it);
  return out;
}

bool TweenOptions::erase(std::string_view key) { return take(key).has_value(); }

}  // namespace pikorin
