/*
 * Finds an object's place by following parent pointers to the top of its tree, and builds
 * coordinate conversion, bounds and hit tests on the matrices met along the way. The content
 * itself is measured by the derived classes through contentBounds and hitsLocal.
 */
#include "core/ui/display/display_object.h"

#include "core/ui/display/container.h"
#include "core/ui/display/stage.h"

namespace pikorin {

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return top->kind_ == DisplayKind::Stage ? static_cast<Stage*>(const_cast<DisplayObject*>(top)) : nullptr;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // The parent's matrix goes on the left so that it applies last: x 10 inside a parent at x 100
  // with scaleX 2 becomes 2 * 10 + 100 = 120.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Box DisplayObject::boundsIn(const DisplayObject* space, bool withStrokes) const {
  const Box own = contentBounds(withStrokes);
  if (space == this) return own;
  const Matrix toSpace = space ? space->concatenatedMatrix().inverted() * concatenatedMatrix() : concatenatedMatrix();
  return toSpace.mapBox(own);
}

void DisplayObject::setWidth(double w) {
  // Measured before scaling, so the old scale has no influence; content of zero width keeps its
  // scale, avoiding a division by zero.
  const double local = contentBounds(true).width;
  if (local > 0) scaleX = w / local;
}

void DisplayObject::setHeight(double h) {
  const double local = contentBounds(true).height;
  if (local > 0) scaleY = h / local;
}

bool DisplayObject::hitTestPoint(Point global, bool shapeFlag) const {
  const Point local = globalToLocal(global);
  return shapeFlag ? hitsLocal(local) : contentBounds(true).contains(local);
}

ListenerId DisplayObject::on(PointerEventType type, PointerListener fn) {
  return listeners_[static_cast<int>(type)].add(std::move(fn));
}

void DisplayObject::off(PointerEventType type, ListenerId id) { listeners_[static_cast<int>(type)].remove(id); }

void DisplayObject::deliver(PointerEvent event) {
  event.currentTarget = this;
  listeners_[static_cast<int>(event.type)].call(event);
}

}  // namespace pikorin
