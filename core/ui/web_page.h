#pragma once
// One web page laid out and drawn by the game itself, the picture the page view shows. The page
// does not fetch itself: the caller hands in its text and address, and the page asks for its
// images through a fetch hook, so every download goes through the game's request layer with
// its time-outs and size limits.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace pikorin {

// Pixels owned by the caller: rows of `width` pixels of 4 bytes in R, G, B, A order, `pitch`
// bytes apart.
struct RgbaPixels {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Fetches the bytes of an absolute http or https address and calls `done` once, later or at
// once, with the body or with nothing when the download failed or was refused.
using WebFetch = std::function<void(const std::string& address, std::function<void(std::optional<Bytes>)> done)>;

class WebPage {
 public:
  virtual ~WebPage() = default;

  // Replaces the page with `html` from `address` (links and images resolve against it).
  virtual void load(std::string_view html, std::string address) = 0;
  virtual const std::string& address() const = 0;
  // The text of the page's <title>, empty when it has none.
  virtual const std::string& title() const = 0;

  // Lays the page out for a viewport of this size; images that arrive later lay it out again.
  virtual void layout(int width, int viewportHeight) = 0;
  // Height of the laid-out page in pixels, at least the content's height.
  virtual int height() const = 0;

  // Draws the band of the page from `scrollY` down, as tall as `target`, over an opaque white
  // canvas. The same page and scroll always give the same pixels.
  virtual void draw(const RgbaPixels& target, int scrollY) = 0;

  // The absolute address of the link under the page point (x, y), empty when there is none.
  virtual std::string linkAt(int x, int y) const = 0;

  // Called when the picture changed on its own (an image arrived): draw again.
  virtual void setOnChange(std::function<void()> onChange) = 0;
};

}  // namespace pikorin
