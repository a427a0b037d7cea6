#pragma once
// The window's side of the app events: losing the focus or shrinking to the task bar is the app
// being left, the focus coming back its return, and the Back key of a media keyboard asks to
// leave the app unless the game keeps it.

#include <SDL.h>

#include "core/app_events.h"

namespace pikorin {

class SdlAppEvents final : public AppEvents {
 public:
  void listen(AppEventListener* listener) override { listener_ = listener; }
  // False when the event closes the app.
  bool handle(const SDL_Event& event);

 private:
  void setInFront(bool inFront);

  AppEventListener* listener_ = nullptr;
  bool inFront_ = true;
};

}  // namespace pikorin
