/*
 * Finds the object under the pointer, front to back, and sends the event up its chain of parents
 * and then to the screen-wide listeners. A press remembers its target, and the next release
 * compares that with its own target to decide whether a Click follows. Queued input goes through
 * the same entry points in the order it arrived.
 */
#include "core/ui/display/stage.h"

namespace pikorin {

namespace {

// The mask is tested in top-level coordinates, so its own place in the tree decides where it cuts.
bool maskAllows(const DisplayObject& obj, Point p) { return !obj.mask || obj.mask->hitTestPoint(p); }

// A hit on what is drawn of obj: visible parts only.
bool visibleHit(const DisplayObject& obj, Point p) {
  if (!obj.visible || !maskAllows(obj, p)) return false;
  if (const auto* c = dynamic_cast<const Container*>(&obj)) {
    for (const auto& child : c->children())
      if (visibleHit(*child, p)) return true;
    return false;
  }
  return obj.hitTestPoint(p);
}

// Returns null when the pointer passes through, and the caller then tries the next sibling behind.
// A container with mouseEnabled off can still yield an interactive descendant, but its own shapes
// take no hit.
DisplayObject* pick(DisplayObject& obj, Point p) {
  if (!obj.visible || !maskAllows(obj, p)) return nullptr;
  auto* c = dynamic_cast<Container*>(&obj);
  if (!c) return obj.interactive() && obj.mouseEnabled && obj.hitTestPoint(p) ? &obj : nullptr;
  if (!c->mouseChildren) return c->mouseEnabled && visibleHit(*c, p) ? c : nullptr;
  const auto& kids = c->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    DisplayObject& child = **it;
    if (child.interactive()) {
      if (DisplayObject* t = pick(child, p)) return t;
    } else if (c->mouseEnabled && visibleHit(child, p)) {
      return c;
    }
  }
  return nullptr;
}

}  // namespace

DisplayObject* Stage::targetAt(Point p) {
  DisplayObject* t = nullptr;
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend() && !t; ++it) t = pick(**it, p);
  return t ? t : this;
}

void Stage::dispatch(PointerEventType type, Point p, DisplayObject* target) {
  // Hold every object on the path: a listener may take one off the tree and drop it.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  std::vector<DisplayObject*> path;
  for (DisplayObject* o = target; o; o = o->parent()) {
    // The lock is empty for an object not owned by a shared_ptr, such as a stage held by value; it
    // still gets the event but is not kept alive. The path is fixed before any listener runs, so
    // moving objects meanwhile does not change who hears it.
    if (auto held = o->weak_from_this().lock()) keep.push_back(std::move(held));
    path.push_back(o);
  }
  PointerEvent event{type, p, target, nullptr};
  for (DisplayObject* o : path) o->deliver(event);
  event.currentTarget = this;
  screenListeners_[static_cast<int>(type)].call(event);
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  DisplayObject* target = targetAt(p);
  // The weak pointer lets a pressed object be freed before the release.
  pressTarget_ = target->weak_from_this();
  pressTargetRaw_ = target;
  dispatch(PointerEventType::Press, p, target);
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  DisplayObject* target = targetAt(p);
  // Holds the target through both dispatches, since a Release listener may drop it before the
  // Click.
  const auto keepAlive = target->weak_from_this().lock();
  // The expiry test stops a new object at a freed target's address from passing as the pressed
  // one.
  const bool click = target == pressTargetRaw_ && (target == this || !pressTarget_.expired());
  pressTarget_.reset();
  pressTargetRaw_ = nullptr;
  dispatch(PointerEventType::Release, p, target);
  if (click) dispatch(PointerEventType::Click, p, target);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  dispatch(PointerEventType::Move, p, targetAt(p));
}

void Stage::queuePointer(PointerEventType type, Point p) { queue_.push_back({type, p}); }

void Stage::dispatchQueuedInput() {
  // Input queued by a listener during this loop lands in the emptied queue and waits for the next
  // call, leaving the batch being walked unchanged.
  auto batch = std::move(queue_);
  queue_.clear();
  for (const Queued& q : batch) {
    switch (q.type) {
      case PointerEventType::Press: pointerDown(q.p); break;
      case PointerEventType::Release: pointerUp(q.p); break;
      case PointerEventType::Move: pointerMove(q.p); break;
      case PointerEventType::Click: break;  // clicks are made from a press and a release
    }
  }
}

ListenerId Stage::addScreenListener(PointerEventType type, PointerListener fn) {
  return screenListeners_[static_cast<int>(type)].add(std::move(fn));
}

void Stage::removeScreenListener(PointerEventType type, ListenerId id) {
  screenListeners_[static_cast<int>(type)].remove(id);
}

}  // namespace pikorin
