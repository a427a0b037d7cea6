#pragma once
// The login icons' pictures are kept in the save under their address, so the icon row shows at
// once on the next start. A server that changes its addresses would grow the save without end,
// so only the pictures the latest login reply names are kept.

#include <string>
#include <vector>

#include "core/save_store.h"

namespace pikorin {

// Removes every stored picture (a byte array under a key that is none of the game's save keys)
// whose address is not in addresses.
void keepOnlyIconPictures(SaveStore& store, const std::vector<std::string>& addresses);

}  // namespace pikorin
