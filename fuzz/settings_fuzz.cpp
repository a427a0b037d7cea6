// Any text as a settings file: never a crash, and either settings or a one-line reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto settings = pikorin::readSettings(std::string_view(reinterpret_cast<const char*>(data), size),
                                              "settings.json", error);
  if (!settings && error.empty()) std::abort();
  if (!settings && error.find('\n') != std::string::npos) std::abort();
  if (settings && (settings->serverBase.empty() || settings->serverBase.back() != '/')) std::abort();
  return 0;
}
