/*
 * Keeps the child list and the children's plain parent pointers in step: the list shares
 * ownership, and the pointer is set on insertion and cleared on removal or destruction. An added
 * child first leaves its old parent, so it sits in one list at a time. Bounds and hit tests
 * recurse through the children, converting between their coordinates and the container's.
 */
#include "core/ui/display/container.h"

#include <algorithm>

#include "core/log.h"

namespace pikorin {

// A child held elsewhere outlives its container, and its parent pointer would dangle if it were
// not cleared here.
Container::~Container() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayPtr Container::addChild(DisplayPtr child) { return addChildAt(std::move(child), numChildren()); }

DisplayPtr Container::addChildAt(DisplayPtr child, int index) {
  if (!child) return child;
  // Putting an ancestor under its own descendant would close a loop of parent pointers, and the
  // walks up to the top would never end.
  if (const auto* asContainer = dynamic_cast<const Container*>(child.get()); asContainer && asContainer->contains(this)) {
    trace("display: refused to add '" + child->name + "' into itself or its own descendant");
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped after the removal, which may have shortened this same list: with three children,
  // re-adding the first at index 3 leaves two, so it goes in at 2.
  index = std::clamp(index, 0, numChildren());
  child->parent_ = this;
  children_.insert(children_.begin() + index, child);
  return child;
}

bool Container::removeChild(const DisplayObject* child) {
  const int i = getChildIndex(child);
  if (i < 0) return false;
  DisplayPtr keep = children_[i];  // the caller may hold the last other reference
  children_.erase(children_.begin() + i);
  keep->parent_ = nullptr;
  return true;
}

void Container::removeChildren() {
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  DisplayPtr keep = children_[from];
  children_.erase(children_.begin() + from);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(keep));
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

DisplayPtr Container::getChildAt(int index) const {
  return index >= 0 && index < numChildren() ? children_[index] : nullptr;
}

DisplayPtr Container::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* p = obj; p; p = p->parent())
    if (p == this) return true;
  return false;
}

Box Container::contentBounds(bool withStrokes) const {
  Box r;
  for (const auto& c : children_) r = r.united(c->localMatrix().mapBox(c->contentBounds(withStrokes)));
  return r;
}

bool Container::hitsLocal(Point local) const {
  for (const auto& c : children_)
    if (c->hitsLocal(c->localMatrix().inverted().apply(local))) return true;
  return false;
}

}  // namespace pikorin
