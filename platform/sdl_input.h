#pragma once
// Window events into the game: mouse and touch reach the stage in design coordinates (queued for
// the start of the next frame), focus and minimising reach the root's lifecycle seam, closing the
// window asks the loop to stop.

#include <SDL.h>

#include "core/game_root.h"

namespace pikorin {

class SdlInput {
 public:
  // The design space the renderer's logical size maps the window onto.
  SdlInput(GameRoot& root, int designWidth, int designHeight)
      : root_(root), designW_(designWidth), designH_(designHeight) {}

  // Handles one event; false when the player closed the window.
  bool handle(const SDL_Event& event);
  bool active() const { return active_; }

 private:
  void pointer(PointerEventType type, float x, float y);
  void setActive(bool active);

  GameRoot& root_;
  int designW_;
  int designH_;
  bool active_ = true;
  bool minimised_ = false;
  bool focused_ = true;
  // The finger that drives the pointer; other fingers are ignored while it is down.
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace pikorin
