#pragma once
// The options of the pikorin command.

#include <optional>
#include <string>
#include <vector>

namespace pikorin {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string dataDir;       // empty: the platform data folder
  std::string settingsFile;  // empty: <data-dir>/settings.json when present, else the defaults
  std::optional<long> frames;
  std::string screenshot;  // write the last frame as PNG here
};

// Parses argv (without the program name). On a bad option returns nothing and sets error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace pikorin
