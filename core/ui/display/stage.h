#pragma once
// The top of the display tree and the door of pointer input, in design coordinates (640 x 960).
//
// A press, release or move goes to the deepest visible object under the pointer that can be a
// target: a container or text field with mouseEnabled on, reached through ancestors whose
// mouseChildren is on (a container with mouseChildren off is itself the target of hits on its
// children); a hit on a shape or bitmap counts for its parent; an object with mouseEnabled off
// lets the pointer through to what lies below. With nothing hit, the stage is the target.
// The event then bubbles: the target's listeners run, then each ancestor's up to the stage; after
// that the screen-wide listeners run, in the order they were added. A release over the object
// that took the press is followed by a Click delivered the same way.
//
// Listeners may add or remove listeners, children and objects while an event runs: objects on
// the path are kept alive until it is done, and listeners added now first hear the next event.

#include <functional>
#include <memory>
#include <vector>

#include "core/ui/display/container.h"

namespace pikorin {

class Stage : public Container {
 public:
  Stage() : Container(DisplayKind::Stage) {}

  // --- pointer input, delivered at once ---
  void pointerDown(Point p);
  void pointerUp(Point p);
  void pointerMove(Point p);
  // --- pointer input, queued by the platform and delivered at the start of the next frame ---
  void queuePointer(PointerEventType type, Point p);
  void dispatchQueuedInput();

  // The pointer's last position in stage coordinates, and in the coordinates of an object.
  Point pointer() const { return pointer_; }
  Point pointerIn(const DisplayObject& space) const { return space.globalToLocal(pointer_); }
  // The object a press at p would reach (the stage itself when nothing is hit).
  DisplayObject* targetAt(Point p);

  // Listeners for every pointer event anywhere on the screen, run after the bubbling.
  ListenerId addScreenListener(PointerEventType type, PointerListener fn);
  void removeScreenListener(PointerEventType type, ListenerId id);

  // Listeners run once per displayed frame, in the order they were added.
  ListenerId addFrameListener(std::function<void()> fn) { return frameListeners_.add(std::move(fn)); }
  void removeFrameListener(ListenerId id) { frameListeners_.remove(id); }
  void dispatchFrame() { frameListeners_.call(); }

 private:
  void dispatch(PointerEventType type, Point p, DisplayObject* target);

  Point pointer_;
  std::weak_ptr<DisplayObject> pressTarget_;
  DisplayObject* pressTargetRaw_ = nullptr;
  ListenerList<const PointerEvent&> screenListeners_[4];
  ListenerList<> frameListeners_;
  struct Queued {
    PointerEventType type;
    Point p;
  };
  std::vector<Queued> queue_;
};

}  // namespace pikorin
