// Any bytes as a picture file from the server: the header reader never reads past the end.
#include <cstdint>
#include <cstdlib>

#include "core/net/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = pikorin::readPictureSize(pikorin::Bytes(data, data + size));
  if (picture && (picture->width <= 0 || picture->height <= 0)) std::abort();
  return 0;
}
