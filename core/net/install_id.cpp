#include "core/net/install_id.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/log.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

constexpr std::string_view kPrefix = "ruvo_";
constexpr std::size_t kHexDigits = 32;

std::string newInstallId(RandomSource& random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(kPrefix);
  for (std::size_t i = 0; i < kHexDigits; ++i) {
    double digit = std::floor(random.next() * 16);
    if (!(digit >= 0 && digit < 16)) digit = 0;  // a source outside [0, 1)
    id += kHex[static_cast<int>(digit)];
  }
  return id;
}

bool writeAtomically(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace

bool isInstallId(const std::string& id) {
  if (id.size() != kPrefix.size() + kHexDigits || !id.starts_with(kPrefix)) return false;
  for (std::size_t i = kPrefix.size(); i < id.size(); ++i) {
    const char c = id[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string loadOrCreateInstallId(const std::string& dataDir, RandomSource& random) {
  if (dataDir.empty()) return newInstallId(random);
  const std::string path = dataDir + "/device-id";
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    line = trim(line);
    if (isInstallId(line)) return line;
    trace("device-id file is damaged; a new device id replaces it");
  }
  const std::string id = newInstallId(random);
  if (!writeAtomically(path, id)) trace("cannot write " + path + "; the device id holds for this run only");
  return id;
}

}  // namespace pikorin
