/*
 * Drops byte values whose key is neither a known save key nor a listed address; an empty list
 * removes every picture.
 */
#include "core/net/icon_pictures.h"

#include <algorithm>

#include "core/save_keys.h"

namespace pikorin {

void keepOnlyIconPictures(SaveStore& store, const std::vector<std::string>& addresses) {
  for (const std::string& key : store.keys()) {
    if (!store.load(key).isBytes() || findSaveKey(key)) continue;
    if (std::find(addresses.begin(), addresses.end(), key) == addresses.end()) store.remove(key);
  }
}

}  // namespace pikorin
