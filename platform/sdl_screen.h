#pragma once
// The game's screen: a 640 x 960 design space drawn into an off-screen target, then shown
// letterboxed in a resizable window. Headless, the software renderer draws the same pixels into
// a surface with no display (SDL's dummy video driver), so frames can still be captured.

#include <SDL.h>

#include <string>

#include "core/ui/display/bitmap.h"

namespace pikorin {

class SdlScreen {
 public:
  // Opens the window (or the headless surface); ok() tells whether it worked, error() why not.
  SdlScreen(int width, int height, bool headless);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool ok() const { return target_ != nullptr || (surface_ != nullptr && renderer_ != nullptr); }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  // Headless, the frame's own pixels (32-bit ARGB), which the renderer draws into when no other
  // target is set; null in a window.
  SDL_Surface* surface() const { return surface_; }

  // Starts a frame: later drawing goes to the design-space target, cleared to opaque black.
  void beginFrame();
  // Starts a frame drawn over the last one: the target keeps its picture.
  void continueFrame();
  // Shows the finished frame in the window.
  void present();
  // The last finished frame as straight RGBA (resized to the design space); false with error()
  // set when it cannot be read.
  bool readFrame(BitmapData& into);
  // Writes the last finished frame as PNG; false with error() set when that fails.
  bool capturePng(const std::string& path);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // in a window: the frame, shown scaled
  SDL_Surface* surface_ = nullptr;  // headless: the frame
  SDL_Renderer* windowRenderer_ = nullptr;  // headless: maps pointer positions only
};

}  // namespace pikorin
