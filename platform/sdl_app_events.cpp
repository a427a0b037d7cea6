#include "platform/sdl_app_events.h"

namespace pikorin {

bool SdlAppEvents::handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_AC_BACK && !event.key.repeat)
    return listener_ && listener_->onKeyDownNative(SystemKey::Back);
  if (event.type != SDL_WINDOWEVENT) return true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: setInFront(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: setInFront(true); break;
    default: break;
  }
  return true;
}

// Losing the focus and shrinking come one after the other: the app is left once.
void SdlAppEvents::setInFront(bool inFront) {
  if (inFront == inFront_) return;
  inFront_ = inFront;
  if (!listener_) return;
  if (inFront) listener_->onActivate();
  else listener_->onDeactivate();
}

}  // namespace pikorin
