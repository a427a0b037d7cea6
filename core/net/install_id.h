#pragma once
// The device id of a desktop install: "ruvo_" and 32 random hex digits, made on the first start
// and kept in the data folder beside (not inside) the save, so that a restored save or a second
// install on the same machine keeps telling installs apart.

#include <string>

#include "core/random.h"

namespace pikorin {

// True for "ruvo_" followed by 32 lowercase hex digits.
bool isInstallId(const std::string& id);
// The id kept in `<dataDir>/device-id`; a missing or damaged file gets a new id, written back
// atomically. When it cannot be written the new id still serves this run. An empty dataDir keeps
// nothing on disk.
std::string loadOrCreateInstallId(const std::string& dataDir, RandomSource& random);

}  // namespace pikorin
