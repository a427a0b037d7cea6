/*
 * Draws a square icon pixel by pixel and wraps it as a PNG without an image or compression
 * library. The pixels become one raw buffer of scanlines, which is put in an uncompressed zlib
 * stream and then in length-prefixed, checksummed chunks. The output depends only on the icon
 * number, so the same number gives the same bytes.
 */
#include "icon_png.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pikorin::server {

namespace {

// The CRC-32 that PNG uses, worked out bit by bit over data from the given offset to its end.
std::uint32_t crc32(const std::string& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers type and data; typeAt marks where the CRC
// starts, just past the length.
void putChunk(std::string& png, const char* type, const std::string& data) {
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png += type;
  png += data;
  putBigEndian(png, crc32(png, typeAt));
}

// A zlib stream of stored (uncompressed) deflate blocks: the icons are tiny.
std::string zlibStored(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    // A stored block holds its length in 16 bits, so longer input is split. An icon's 25680 raw
    // bytes fit in one block.
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    // The format wants the length repeated as its one's complement.
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, which ends a zlib stream.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

constexpr std::array<Rgba, 6> kTileColours = {{
    {0xF0, 0x5A, 0x7E, 0xFF}, {0x4C, 0xAF, 0x50, 0xFF}, {0x29, 0x79, 0xFF, 0xFF},
    {0xFF, 0xA0, 0x00, 0xFF}, {0x8E, 0x44, 0xAD, 0xFF}, {0x00, 0x96, 0x88, 0xFF},
}};

// Clamps the point to the nearest corner-circle centre, 14 or 65 on each axis, and measures the
// distance to it. Away from the corners that distance is at most 14, so only corners are cut:
// (4,4) gives 200 > 196 and is outside.
bool insideRoundedTile(int x, int y) {
  constexpr int r = 14, s = kIconSide;
  const int cx = x < r ? r : (x >= s - r ? s - r - 1 : x);
  const int cy = y < r ? r : (y >= s - r ? s - r - 1 : y);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Dots on a 3 x 3 grid, as on a die: n from 1 to 9 (more wrap round).
bool onDot(int x, int y, int n) {
  static constexpr std::array<std::uint16_t, 9> kPatterns = {
      0b000010000, 0b100000001, 0b100010001, 0b101000101, 0b101010101,
      0b101101101, 0b101111101, 0b111101111, 0b111111111};
  const std::uint16_t pattern = kPatterns[(n - 1) % 9];
  for (int cell = 0; cell < 9; ++cell) {
    // The highest of the nine bits is the top left cell, going row by row; n = 5 sets the corners
    // and the centre.
    if (!(pattern & (1 << (8 - cell)))) continue;
    const int cx = 20 + (cell % 3) * 20, cy = 20 + (cell / 3) * 20;
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 49) return true;
  }
  return false;
}

}  // namespace

std::string makeIconPng(int n) {
  if (n < 1) n = 1;
  const Rgba tile = kTileColours[(n - 1) % kTileColours.size()];
  std::string raw;
  raw.reserve(kIconSide * (1 + 4 * kIconSide));
  for (int y = 0; y < kIconSide; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < kIconSide; ++x) {
      Rgba p{0, 0, 0, 0};
      if (insideRoundedTile(x, y)) p = onDot(x, y, n) ? Rgba{0xFF, 0xFF, 0xFF, 0xFF} : tile;
      raw += static_cast<char>(p.r);
      raw += static_cast<char>(p.g);
      raw += static_cast<char>(p.b);
      raw += static_cast<char>(p.a);
    }
  }
  std::string header;
  putBigEndian(header, kIconSide);
  putBigEndian(header, kIconSide);
  header += "\x08\x06";  // 8 bits, RGBA
  // Compression, filter and interlace methods, all zero; built by count because a string literal
  // would end at its first zero byte.
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace pikorin::server
