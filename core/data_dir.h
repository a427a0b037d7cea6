#pragma once
#include <string>

namespace pikorin {

// The platform data folder: $XDG_DATA_HOME/pikorin, else ~/.local/share/pikorin.
std::string defaultDataDir();
// Creates the folder and its parents; false with a reason in error when that fails.
bool ensureDirectory(const std::string& path, std::string& error);

}  // namespace pikorin
