#pragma once
// The images of one page: asked for through the fetch hook, decoded (PNG or JPEG) as they
// arrive, kept by absolute address. A download that finishes after the page moved on, or after
// the page is gone, is dropped.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ui/web_page.h"

namespace pikorin {

class WebImages {
 public:
  explicit WebImages(WebFetch fetch);
  ~WebImages();
  WebImages(const WebImages&) = delete;
  WebImages& operator=(const WebImages&) = delete;

  // Starts the download of an absolute address unless it was asked for before. Only http and
  // https addresses are fetched: a page must not make the game read local files.
  void request(const std::string& address);
  // The decoded picture (SDL_PIXELFORMAT_ARGB8888), null while it is missing or failed.
  SDL_Surface* find(const std::string& address) const;
  // Forgets every image; downloads still running are ignored when they finish.
  void clear();
  // Called after an image arrived and was decoded.
  void setOnArrival(std::function<void()> onArrival);

 private:
  struct State;
  WebFetch fetch_;
  std::shared_ptr<State> state_;
};

// Decodes PNG or JPEG bytes into an ARGB8888 surface; null for anything else, or for a picture
// larger than the page renderer accepts. The caller frees it.
SDL_Surface* decodeWebImage(const Bytes& bytes);

}  // namespace pikorin
