#pragma once
// TweenOptions: the option record of a tween, an insertion-ordered list of keys with a value each.
// A value is data (a number, a text, null for "none", a record or list of control records) or a
// call. The front end (GameRoot::T) rewrites its short keys in place into the long keys below,
// which are what the engine reads; every other key with a number is a property to tween.
//
//   TweenOptions o{{"y", 100}, {"t", 0.3}, {"tr", "easeOutBack"}, {"comp", [] { ... }}};

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ui/tween/tween_call.h"
#include "core/value.h"

namespace pikorin {

// The keys the engine reads.
namespace tween_key {
inline constexpr std::string_view time = "time";              // duration, seconds
inline constexpr std::string_view delay = "delay";            // seconds before the start
inline constexpr std::string_view transition = "transition";  // easing name; absent: easeOutQuad
inline constexpr std::string_view onStart = "onStart";
inline constexpr std::string_view onUpdate = "onUpdate";
inline constexpr std::string_view onComplete = "onComplete";
inline constexpr std::string_view bezier = "_bezier";          // one control record or a list of them
inline constexpr std::string_view brightness = "_brightness";  // a property, -2 .. 2
inline constexpr std::string_view color = "_color";            // tint 0xRRGGBB; null removes it
inline constexpr std::string_view glowColor = "_Glow_color";
inline constexpr std::string_view glowAlpha = "_Glow_alpha";
inline constexpr std::string_view glowStrength = "_Glow_strength";
inline constexpr std::string_view glowBlurX = "_Glow_blurX";
inline constexpr std::string_view glowBlurY = "_Glow_blurY";
inline constexpr std::string_view glowQuality = "_Glow_quality";
}  // namespace tween_key

class TweenArg {
 public:
  TweenArg() = default;
  // Anything callable is a call: a lambda without captures would otherwise pass for true.
  template <class V>
    requires(std::constructible_from<Value, V &&> && !std::is_invocable_r_v<void, V&>)
  TweenArg(V&& v) : value_(std::forward<V>(v)) {}
  template <class F>
    requires std::is_invocable_r_v<void, F&>
  TweenArg(F&& f) : call_(std::forward<F>(f)) {}

  // A call that holds a function (an empty function counts as none).
  bool holdsCall() const { return static_cast<bool>(call_); }
  const TweenCall& call() const { return call_; }
  const Value& value() const { return value_; }
  bool isNumber() const { return !call_ && value_.isNumber(); }

 private:
  Value value_;
  TweenCall call_;
};

class TweenOptions {
 public:
  using Entry = std::pair<std::string, TweenArg>;

  TweenOptions() = default;
  // A key given twice keeps the last value.
  TweenOptions(std::initializer_list<Entry> entries);

  bool has(std::string_view key) const { return find(key) != nullptr; }
  const TweenArg* find(std::string_view key) const;
  TweenArg* find(std::string_view key);
  // Replaces the value of an existing key in place, or appends the key.
  void set(std::string_view key, TweenArg arg);
  // Removes a key and gives its value.
  std::optional<TweenArg> take(std::string_view key);
  bool erase(std::string_view key);

  // Renames keys in one pass, without a lookup per key: renameOf(key, arg) gives a rank and the
  // new name (rank 0: the key stays; below 0: this record cannot be renamed so). The renamed entries end up behind the others in rank order,
  // where taking and setting them one by one in that order would leave them. False, with the
  // record unchanged, when a new name is already a key here or two keys have one rank.
  template <class RenameOf>
  bool renameAll(RenameOf&& renameOf);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

template <class RenameOf>
bool TweenOptions::renameAll(RenameOf&& renameOf) {
  // Records are small: a handful of keys, so quadratic checks beat any index.
  constexpr std::size_t kMost = 16;
  if (entries_.size() > kMost) return false;
  std::pair<int, std::string_view> to[kMost];
  bool any = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    to[i] = renameOf(std::string_view(entries_[i].first), entries_[i].second);
    if (to[i].first < 0) return false;
    any = any || to[i].first > 0;
  }
  if (!any) return true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (to[i].first == 0) continue;
    for (std::size_t j = 0; j < entries_.size(); ++j)
      if (j != i && (entries_[j].first == to[i].second || to[j].first == to[i].first)) return false;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (to[i].first > 0) entries_[i].first.assign(to[i].second);
  // Insertion by rank, stable, in place: kept keys (rank 0) first.
  for (std::size_t i = 1; i < entries_.size(); ++i)
    for (std::size_t j = i; j > 0 && to[j - 1].first > to[j].first; --j) {
      std::swap(entries_[j - 1], entries_[j]);
      std::swap(to[j - 1], to[j]);
    }
  return true;
}

}  // namespace pikorin
