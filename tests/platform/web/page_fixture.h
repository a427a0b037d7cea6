/*
 * The fake fetch and the bitmap are plain structs with open fields: a test fills in the files,
 * hands the hook to a page, and later reads the recorded requests or counts pixels. Pixels are
 * four bytes in the order red, green, blue, alpha, with no padding between rows.
 */
#pragma once
// What the page tests share: the game font, a fetch hook serving bytes from memory (at once or
// when the test says so), bitmaps to draw into and tiny pictures made on the spot.

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/web_page.h"
#include "platform/font_locator.h"
#include "platform/ttf_text.h"

namespace pikorin::testing {

struct FakeFetch {
  std::map<std::string, Bytes> files;
  bool deferred = false;
  std::vector<std::string> requested;
  std::vector<std::pair<std::string, std::function<void(std::optional<Bytes>)>>> waiting;

  // The hook keeps a pointer to this object, so the object must stay in place and outlive any call
  // of the hook.
  WebFetch hook() {
    return [this](const std::string& address, std::function<void(std::optional<Bytes>)> done) {
      // Recorded before the branch, so deferred requests and those for missing files are listed
      // too.
      requested.push_back(address);
      if (deferred) {
        waiting.emplace_back(address, std::move(done));
        return;
      }
      answer(address, done);
    };
  }
  void answer(const std::string& address, const std::function<void(std::optional<Bytes>)>& done) {
    // The file is looked up when the answer is given, not when it was asked for. An unknown
    // address answers with nullopt, as a failed fetch.
    auto it = files.find(address);
    done(it == files.end() ? std::nullopt : std::optional<Bytes>(it->second));
  }
  void deliverAll() {
    // The list is moved out first because a callback may ask for more. Such a request joins the
    // emptied list and waits for the next delivery instead of changing the one being walked.
    auto now = std::move(waiting);
    waiting.clear();
    for (auto& [address, done] : now) answer(address, done);
  }
};

struct Bitmap {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;

  Bitmap(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4) {}
  // Points into this bitmap's bytes without copying, so it is valid while the bitmap lives and its
  // bytes are not resized.
  RgbaPixels pixels() { return {bytes.data(), width, height, width * 4}; }
  // There is no bounds check: x and y must lie inside the bitmap.
  SDL_Color at(int x, int y) const {
    const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int count(SDL_Color c) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const SDL_Color p = at(x, y);
        n += p.r == c.r && p.g == c.g && p.b == c.b && p.a == c.a;
      }
    return n;
  }
  bool savePng(const std::string& path) {
    // The surface borrows the bytes, so freeing it leaves the bitmap intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }
};

// The PNG file of a picture of one colour.
inline Bytes solidPng(int w, int h, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  // The encoded file must fit into these 64 KiB, which is ample for small pictures of one colour.
  std::vector<std::uint8_t> buffer(1 << 16);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open, because its position is read next as the length of the file.
  IMG_SavePNG_RW(s, out, 0);
  buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return buffer;
}

// A file that cannot be opened gives empty bytes, so callers that need it must check.
inline Bytes readFile(const std::string& path) {
  Bytes bytes;
  if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb")) {
    bytes.resize(static_cast<std::size_t>(SDL_RWsize(in)));
    SDL_RWread(in, bytes.data(), 1, bytes.size());
    SDL_RWclose(in);
  }
  return bytes;
}

}  // namespace pikorin::testing
