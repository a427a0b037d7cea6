/*
 * Turns SDL events into pointer events for the stage and keeps a flag for the window being in
 * front. Mouse and finger input both end in pointer(), which queues on the stage first and then
 * tells the observer. One finger at a time drives the pointer, from its press to its release.
 */
#include "platform/sdl_input.h"

namespace pikorin {

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    // SDL has already mapped mouse positions onto the renderer's logical size. Touches also
    // come as mouse events; those are left out, the finger events below carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(PointerEventType::Press, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer(PointerEventType::Release, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    // Moves go through whether or not a button is held.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer(PointerEventType::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    // Finger positions come normalised to the logical area (0..1 across the design space).
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        // The id is kept so that a second finger's moves and release fail the tests below and
        // cannot end the first finger's press.
        finger_ = e.tfinger.fingerId;
        pointer(PointerEventType::Press, e.tfinger.x * static_cast<float>(designW_), e.tfinger.y * static_cast<float>(designH_));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        pointer(PointerEventType::Move, e.tfinger.x * static_cast<float>(designW_), e.tfinger.y * static_cast<float>(designH_));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        pointer(PointerEventType::Release, e.tfinger.x * static_cast<float>(designW_), e.tfinger.y * static_cast<float>(designH_));
      }
      break;
    case SDL_WINDOWEVENT:
      // Focus and minimising are kept apart because either can change without the other: focus
      // gained while still minimised leaves active() false until a restore or maximise arrives.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: return true;
      }
      setActive(focused_ && !minimised_);
      break;
    default: break;
  }
  return true;
}

void SdlInput::pointer(PointerEventType type, float x, float y) {
  const Point p{static_cast<double>(x), static_cast<double>(y)};
  stage_.queuePointer(type, p);
  // The observer is optional, and calling an empty std::function would throw.
  if (observer) observer(type, p);
}

void SdlInput::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
}

}  // namespace pikorin
