/*
 * Converts both ways between live input and its replay form, keeping pointer coordinates unchanged
 * so that a recorded press is queued again at the same point.
 */
#include "core/ui/replay_input.h"

namespace pikorin {

void feedReplayEvent(Toolkit& ui, const ReplayEvent& event) {
  switch (event.kind) {
    case ReplayEvent::Kind::Down: ui.stage->queuePointer(PointerEventType::Press, {event.x, event.y}); return;
    case ReplayEvent::Kind::Up: ui.stage->queuePointer(PointerEventType::Release, {event.x, event.y}); return;
    case ReplayEvent::Kind::Move: ui.stage->queuePointer(PointerEventType::Move, {event.x, event.y}); return;
    case ReplayEvent::Kind::Key: ui.keyDown(event.key); return;
    case ReplayEvent::Kind::Text: ui.textEntry.commit(event.text); return;
  }
}

ReplayEvent pointerReplayEvent(long frame, PointerEventType type, Point p) {
  ReplayEvent e;
  e.frame = frame;
  // Whatever is neither Press nor Release is recorded as Move, so a pointer type with another
  // meaning must be kept out by the caller.
  e.kind = type == PointerEventType::Press     ? ReplayEvent::Kind::Down
           : type == PointerEventType::Release ? ReplayEvent::Kind::Up
                                               : ReplayEvent::Kind::Move;
  e.x = p.x;
  e.y = p.y;
  return e;
}

}  // namespace pikorin
