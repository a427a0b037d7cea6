/*
 * Makes and keeps the id of an install. loadOrCreateInstallId returns the stored line if
 * isInstallId accepts it once trimmed; otherwise newInstallId turns entropy into a fresh id, which
 * writeAtomically puts on disk. A failed write ends in a trace line, but a failing system entropy
 * source throws through to the caller.
 */
#include "core/net/install_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/log.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

constexpr std::string_view kPrefix = "ruvo_";
constexpr std::size_t kHexDigits = 32;

std::string newInstallId(const EntropySource& entropy) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::array<std::uint8_t, kHexDigits / 2> bytes{};
  entropy(bytes.data(), bytes.size());
  std::string id(kPrefix);
  // Each byte gives two digits, high half first: 0xa7 becomes "a7", so 16 bytes fill the 32
  // digits.
  for (const std::uint8_t b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

bool writeAtomically(const std::string& path, const std::string& text) {
  // The temporary file lies beside the target, so the rename replaces the old file in one step and
  // a failed write leaves it as it was.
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

void systemEntropy(std::uint8_t* bytes, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t n = ::getrandom(bytes + filled, size - filled, 0);
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until the buffer is full.
    if (n > 0) filled += static_cast<std::size_t>(n);
    else if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
  }
}

bool isInstallId(const std::string& id) {
  if (id.size() != kPrefix.size() + kHexDigits || !id.starts_with(kPrefix)) return false;
  for (std::size_t i = kPrefix.size(); i < id.size(); ++i) {
    const char c = id[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string loadOrCreateInstallId(const std::string& dataDir, const EntropySource& entropy) {
  if (dataDir.empty()) return newInstallId(entropy);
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
  const std::string id = newInstallId(entropy);
  if (!writeAtomically(path, id)) trace("cannot write " + path + "; the device id holds for this run only");
  return id;
}

}  // namespace pikorin
