/*
 * Turns bitmaps into PNG or JPEG bytes, and image files or bytes back into bitmaps, by way of SDL
 * surfaces. Encoding copies the bitmap into a surface and lets SDL_image write it to a stream that
 * grows a byte vector; the save calls then put those bytes in a file. Loading goes the other way
 * and converts the decoded surface to RGBA32 before copying its rows. Between the steps, empty
 * bytes stand for a failed encoding, with the reason left in error.
 */
#include "platform/image_codec.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace pikorin {
namespace {

// An SDL stream that writes into a byte vector (SDL_image seeks back to patch headers).
struct Sink {
  std::vector<std::uint8_t>* bytes;
  Sint64 pos = 0;
};

Sink& sinkOf(SDL_RWops* c) { return *static_cast<Sink*>(c->hidden.unknown.data1); }

// The callbacks are plain function pointers, so they find their Sink through data1; the Sink and
// its vector must outlive the stream.
SDL_RWops* sinkStream(Sink& sink) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(sinkOf(c).bytes->size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    Sink& k = sinkOf(c);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? k.pos : static_cast<Sint64>(k.bytes->size());
    // A position before the start becomes 0, but one past the end is kept.
    k.pos = std::max<Sint64>(0, base + offset);
    return k.pos;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    Sink& k = sinkOf(c);
    const size_t n = size * count;
    const auto at = static_cast<size_t>(k.pos);
    // Grows only when the write passes the end, so patching earlier bytes keeps the length. With
    // 10 bytes held, 3 written at 12 give 15, bytes 10 and 11 zero.
    if (k.bytes->size() < at + n) k.bytes->resize(at + n);
    std::memcpy(k.bytes->data() + at, data, n);
    k.pos += static_cast<Sint64>(n);
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// save must close the stream itself, as the lambdas below do by passing 1 to SDL_image; closing rw
// here too would free it twice.
template <class Save>
std::vector<std::uint8_t> encode(const BitmapData& bitmap, std::string& error, Save save) {
  std::vector<std::uint8_t> out;
  SDL_Surface* s = surfaceOf(bitmap);
  if (!s) {
    error = "the bitmap is empty";
    return out;
  }
  Sink sink{&out};
  SDL_RWops* rw = sinkStream(sink);
  if (!rw || save(s, rw) != 0) {
    error = SDL_GetError();
    out.clear();
  }
  SDL_FreeSurface(s);
  return out;
}

bool writeFile(const std::vector<std::uint8_t>& bytes, const std::string& path, std::string& error) {
  // Nothing was encoded: error already holds the encoder's reason, and a file already at path is
  // left untouched.
  if (bytes.empty()) return false;
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "wb");
  if (!f) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = SDL_RWwrite(f, bytes.data(), 1, bytes.size()) == bytes.size();
  if (!ok) error = SDL_GetError();
  // The close stands first so that the file is let go even after a short write.
  return SDL_RWclose(f) == 0 && ok;
}

}  // namespace

SDL_Surface* surfaceOf(const BitmapData& bitmap) {
  if (bitmap.width() <= 0 || bitmap.height() <= 0 || bitmap.disposed()) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Row by row, because the surface's pitch may exceed width * 4.
  for (int y = 0; y < bitmap.height(); ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                bitmap.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width()) * 4,
                static_cast<std::size_t>(bitmap.width()) * 4);
  return s;
}

namespace {

// Takes over loaded and frees it whether or not the conversion works.
std::shared_ptr<BitmapData> bitmapOfSurface(SDL_Surface* loaded, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  auto bitmap = std::make_shared<BitmapData>(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(bitmap->pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace

std::shared_ptr<BitmapData> loadBitmap(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  return bitmapOfSurface(loaded, error);
}

std::shared_ptr<BitmapData> decodeBitmap(const std::vector<std::uint8_t>& file) {
  if (file.empty()) return nullptr;
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!loaded) return nullptr;
  std::string error;
  return bitmapOfSurface(loaded, error);
}

std::vector<std::uint8_t> encodePng(const BitmapData& bitmap, std::string& error) {
  return encode(bitmap, error, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::vector<std::uint8_t> encodeJpeg(const BitmapData& bitmap, int quality, std::string& error) {
  return encode(bitmap, error, [quality](SDL_Surface* s, SDL_RWops* rw) {
    // A quality of 150 is encoded as 100, and -5 as 0.
    return IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 0, 100));
  });
}

bool savePng(const BitmapData& bitmap, const std::string& path, std::string& error) {
  return writeFile(encodePng(bitmap, error), path, error);
}

bool saveJpeg(const BitmapData& bitmap, const std::string& path, int quality, std::string& error) {
  return writeFile(encodeJpeg(bitmap, quality, error), path, error);
}

}  // namespace pikorin
