#include "core/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pikorin {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pikorin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pikorin";
  return "pikorin-data";
}

bool ensureDirectory(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    error = "cannot create data folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

}  // namespace pikorin
