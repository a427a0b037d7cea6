// Any text as a stored value: never a crash, however deep or long; whatever decodes encodes to a
// text that decodes again to the same value.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = pikorin::decodeSaveValue(text);
  if (!value) return 0;
  const auto again = pikorin::decodeSaveValue(pikorin::encodeSaveValue(*value));
  if (!again || !pikorin::Value::deepEquals(*again, *value)) std::abort();
  return 0;
}
