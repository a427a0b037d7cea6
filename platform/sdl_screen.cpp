#include "platform/sdl_screen.h"

#include "platform/image_codec.h"

namespace pikorin {

SdlScreen::SdlScreen(int width, int height, bool headless) : width_(width), height_(height) {
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  window_ = SDL_CreateWindow("Pikorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  if (headless) {
    // Nothing is shown: the software renderer draws straight into a surface of ours, which is
    // the frame itself, so there is no target to copy out and text can be blended into it. The
    // hidden window keeps a renderer of its own that is never drawn with: it maps pointer
    // positions onto the design space as the window build's does.
    windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (windowRenderer_) SDL_RenderSetLogicalSize(windowRenderer_, width, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, width, height);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target_) {
    error_ = SDL_GetError();
    return;
  }
  // The frame is opaque: copied, not blended, into the window.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
}

SdlScreen::~SdlScreen() {
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlScreen::beginFrame() {
  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlScreen::continueFrame() { SDL_SetRenderTarget(renderer_, target_); }

void SdlScreen::present() {
  if (!target_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool SdlScreen::readFrame(BitmapData& into) {
  if (!ok()) return false;
  if (into.width() != width_ || into.height() != height_) into = BitmapData(width_, height_);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.pixels().data(), width_ * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!read) error_ = SDL_GetError();
  return read;
}

bool SdlScreen::capturePng(const std::string& path) {
  BitmapData frame(width_, height_);
  if (!readFrame(frame)) return false;
  return savePng(frame, path, error_);
}

}  // namespace pikorin
