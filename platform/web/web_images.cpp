/*
 * Downloads each picture once, decodes it and hands it out by address. The map entry is made when
 * the download starts, so a second request for the same address stops there, even after a failure.
 * Replies hold the shared State only weakly and carry the generation they were asked in.
 */
#include "platform/web/web_images.h"

#include <SDL_image.h>

#include "core/ui/web_address.h"

namespace pikorin {

struct WebImages::State {
  // Null while the download runs or when it failed.
  std::map<std::string, SDL_Surface*> pictures;
  // Raised by each clear; a reply with an older number belongs to a page that is gone.
  unsigned generation = 0;
  std::function<void()> onArrival;

  void clear() {
    for (auto& [address, picture] : pictures)
      if (picture) SDL_FreeSurface(picture);
    pictures.clear();
    ++generation;
  }
};

SDL_Surface* decodeWebImage(const Bytes& bytes) {
  constexpr int kMaxSide = 4096;
  if (bytes.empty()) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) return nullptr;
  SDL_Surface* loaded = nullptr;
  // The 0 leaves the stream open, so the close below serves every path.
  if (IMG_isPNG(in) || IMG_isJPG(in)) loaded = IMG_Load_RW(in, 0);
  SDL_RWclose(in);
  if (!loaded) return nullptr;
  SDL_Surface* picture = nullptr;
  // The limit is per side: 4096 by 4096 passes, 4097 by 10 does not.
  if (loaded->w <= kMaxSide && loaded->h <= kMaxSide)
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return picture;
}

WebImages::WebImages(WebFetch fetch) : fetch_(std::move(fetch)), state_(std::make_shared<State>()) {}

WebImages::~WebImages() { state_->clear(); }

void WebImages::request(const std::string& address) {
  const std::string scheme = parseWebAddress(address).scheme;
  if (!fetch_ || (scheme != "http" && scheme != "https")) return;
  // Entered before the fetch, so that a fetch that answers at once finds its entry.
  if (!state_->pictures.emplace(address, nullptr).second) return;
  std::weak_ptr<State> weak = state_;
  const unsigned generation = state_->generation;
  fetch_(address, [weak, generation, address](std::optional<Bytes> body) {
    auto state = weak.lock();
    // A picture asked for in generation 0 is dropped after a clear, even if the new page asked for
    // the same address.
    if (!state || state->generation != generation || !body) return;
    auto it = state->pictures.find(address);
    if (it == state->pictures.end() || it->second) return;
    it->second = decodeWebImage(*body);
    if (it->second && state->onArrival) state->onArrival();
  });
}

// The surface stays owned by the map and dies with the next clear.
SDL_Surface* WebImages::find(const std::string& address) const {
  auto it = state_->pictures.find(address);
  return it == state_->pictures.end() ? nullptr : it->second;
}

void WebImages::clear() { state_->clear(); }

void WebImages::setOnArrival(std::function<void()> onArrival) { state_->onArrival = std::move(onArrival); }

}  // namespace pikorin
