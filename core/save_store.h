#pragma once
// The player's key/value store as the game sees it in memory. Values keep their types; a loaded
// list or record is the stored object itself, so changing it in place changes the store.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/value.h"

namespace pikorin {

class SaveStore {
 public:
  // The stored value itself, or absent.
  const Value& load(std::string_view key) const;
  bool has(std::string_view key) const;
  void save(std::string_view key, Value value);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace pikorin
