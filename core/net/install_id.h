#pragma once
// The device id of a desktop install: "ruvo_" and 32 random hex digits, made on the first start
// and kept in the data folder beside (not inside) the save, so that a restored save or a second
// install on the same machine keeps telling installs apart.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pikorin {

// Fills the bytes with unpredictable ones. A backup is found by the install id alone, so the id
// must not be guessable: the game's own random numbers (a seeded generator) will not do.
using EntropySource = std::function<void(std::uint8_t* bytes, std::size_t size)>;
// The system's random source (getrandom).
void systemEntropy(std::uint8_t* bytes, std::size_t size);

// True for "ruvo_" followed by 32 lowercase hex digits.
bool isInstallId(const std::string& id);
// The id kept in `<dataDir>/device-id`; a missing or damaged file gets a new id from 128 bits of
// entropy, written back atomically. When it cannot be written the new id still serves this run.
// An empty dataDir keeps nothing on disk.
std::string loadOrCreateInstallId(const std::string& dataDir, const EntropySource& entropy = systemEntropy);

}  // namespace pikorin
