#include "core/save_store.h"

namespace pikorin {

const Value& SaveStore::load(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? undefinedValue() : it->second;
}

bool SaveStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::save(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

}  // namespace pikorin
