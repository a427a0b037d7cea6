/*
 * Finds a picture's size from its header by trying PNG, then JPEG, then GIF. Each reader checks
 * its own signature, so at most one can answer, and checks the length before it reads a field. A
 * zero side counts as unreadable, so a returned size is at least 1 by 1.
 */
#include "core/net/picture_size.h"

#include <cstddef>
#include <cstdint>

namespace pikorin {

namespace {

std::uint32_t bigEndian(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

std::optional<PictureSize> pngSize(const Bytes& b) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the height: signature 0 to 7, chunk length 8 to 11, "IHDR" 12 to 15,
  // width 16 to 19, height 20 to 23.
  if (b.size() < 24) return std::nullopt;
  for (std::size_t i = 0; i < sizeof kSignature; ++i)
    if (b[i] != kSignature[i]) return std::nullopt;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
  const std::uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
  // Values above 0x7FFFFFFF would not fit the int fields of PictureSize.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureSize> gifSize(const Bytes& b) {
  if (b.size() < 10 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F') return std::nullopt;
  // GIF stores the low byte first: 0x40 0x01 is 64 + 256 = 320.
  const int w = b[6] | (b[7] << 8), h = b[8] | (b[9] << 8);
  if (w == 0 || h == 0) return std::nullopt;
  return PictureSize{w, h};
}

std::optional<PictureSize> jpegSize(const Bytes& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;  // markers without a length
      continue;
    }
    const std::size_t length = bigEndian(b, i + 2, 2);
    if (length < 2) return std::nullopt;
    // These markers open a frame header, which holds the size; 0xC4, 0xC8 and 0xCC lie in the same
    // range but do not.
    const bool frameStart = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                            marker != 0xC8 && marker != 0xCC;
    if (frameStart) {
      if (i + 9 > b.size()) return std::nullopt;
      const int h = static_cast<int>(bigEndian(b, i + 5, 2));
      const int w = static_cast<int>(bigEndian(b, i + 7, 2));
      if (w == 0 || h == 0) return std::nullopt;
      return PictureSize{w, h};
    }
    // The length counts its own two bytes but not the marker's two, so a segment at 2 with length
    // 16 leads to 20.
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const Bytes& file) {
  if (auto s = pngSize(file)) return s;
  if (auto s = jpegSize(file)) return s;
  return gifSize(file);
}

}  // namespace pikorin
