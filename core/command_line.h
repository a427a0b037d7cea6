#pragma once
// The options of the pikorin command.

#include <cstdint>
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
  std::string replayFile;  // play this input replay into the game
  std::string recordFile;  // write the window's input here, in the replay format
  std::optional<std::uint64_t> seed;  // seed of the random source; none: from the device
};

// Parses argv (without the program name). On a bad option returns nothing and sets error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace pikorin
