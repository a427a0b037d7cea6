#pragma once
// PNG and JPEG encoding of bitmaps through SDL2_image, to files or to bytes in memory.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/display/bitmap.h"

namespace pikorin {

// A surface sharing nothing with the bitmap (RGBA32); the caller frees it. None for an empty bitmap.
SDL_Surface* surfaceOf(const BitmapData& bitmap);
// The pixels of an image file as a bitmap; none (and error set) when it cannot be read.
std::shared_ptr<BitmapData> loadBitmap(const std::string& path, std::string& error);
// The pixels of an image file's bytes; none when they are no picture SDL_image reads.
std::shared_ptr<BitmapData> decodeBitmap(const std::vector<std::uint8_t>& file);

// quality 0..100 for JPEG. Empty bytes, or false with error set, on failure.
std::vector<std::uint8_t> encodePng(const BitmapData& bitmap, std::string& error);
std::vector<std::uint8_t> encodeJpeg(const BitmapData& bitmap, int quality, std::string& error);
bool savePng(const BitmapData& bitmap, const std::string& path, std::string& error);
bool saveJpeg(const BitmapData& bitmap, const std::string& path, int quality, std::string& error);

}  // namespace pikorin
