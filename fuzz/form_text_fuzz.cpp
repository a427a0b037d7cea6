// Any text as a request's form or query: never a crash, and no field holds the separators that
// split it unless they came percent-encoded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const pikorin::server::Fields fields = pikorin::server::parseFormText(text);
  const bool encodedSeparators = text.find('%') != std::string::npos;
  for (const auto& [name, value] : fields) {
    if (name.empty() && value.empty() && text.find('=') == std::string::npos) std::abort();
    if (!encodedSeparators && (name.find('&') != std::string::npos || value.find('&') != std::string::npos ||
                               name.find('=') != std::string::npos))
      std::abort();
  }
  if (fields.size() > size) std::abort();
  return 0;
}
