#pragma once
// The pixel size written in the header of a PNG, JPEG or GIF file, read without decoding it, so a
// picture from the server can be refused before anything large is made of it.

#include <optional>

#include "core/value.h"

namespace pikorin {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// Nothing when the bytes are none of those formats or the header is cut short.
std::optional<PictureSize> readPictureSize(const Bytes& file);

}  // namespace pikorin
