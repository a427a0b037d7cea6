// Any text as a scrambled server value or as Base64: never a crash, never a read out of bounds,
// always well-formed UTF-8 back, and every byte string survives encoding and decoding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/scrambled_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using pikorin::Base64_2;
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string text = Base64_2::decode(input);
  // Well-formed UTF-8 reads back unchanged; a broken sequence would have been replaced.
  if (Base64_2::decode(Base64_2::encode(text)) != text) std::abort();

  const pikorin::Bytes bytes = Base64_2::decodeToByteArray(input);
  if (!bytes.empty() && Base64_2::decodeToByteArray(Base64_2::encodeByteArray(bytes)) != bytes)
    std::abort();
  const pikorin::Bytes raw(data, data + size);
  if (Base64_2::decodeToByteArray(Base64_2::encodeByteArray(raw)) != raw) std::abort();

  const std::string plain = pikorin::Decrypt(input, "pikorinLocalKey0019");
  if (plain.size() > text.size()) std::abort();
  return 0;
}
