#pragma once
// Window events into the game: mouse and touch reach the stage in design coordinates (queued for
// the start of the next frame), closing the window asks the loop to stop. Whether the window is
// in front (focused and not minimised) is kept for the app's lifecycle.

#include <SDL.h>

#include <functional>

#include "core/ui/display/stage.h"

namespace pikorin {

class SdlInput {
 public:
  // The design space the renderer's logical size maps the window onto.
  SdlInput(Stage& stage, int designWidth, int designHeight)
      : stage_(stage), designW_(designWidth), designH_(designHeight) {}

  // Handles one event; false when the player closed the window.
  bool handle(const SDL_Event& event);
  bool active() const { return active_; }
  // Sees every pointer event handed to the stage (the recording of --record).
  std::function<void(PointerEventType type, Point p)> observer;

 private:
  void pointer(PointerEventType type, float x, float y);
  void setActive(bool active);

  Stage& stage_;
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
