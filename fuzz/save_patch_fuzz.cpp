// Any text as a save patch: never a crash, and every line read keeps its shape (no line ends in
// keys or values, add lines without their prefix, an error page gives no lines).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/save_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const pikorin::SavePatch patch = pikorin::readSavePatch(input);
  if (patch.isServerError && !patch.lines.empty()) std::abort();
  for (const pikorin::PatchLine& line : patch.lines) {
    if (line.key.find_first_of("\r\n") != std::string::npos) std::abort();
    if (line.value.find_first_of("\r\n") != std::string::npos) std::abort();
    pikorin::patchValue(line.value);
  }
  pikorin::patchValue(input);
  return 0;
}
