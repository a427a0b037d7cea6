#pragma once
// A display object that holds children, drawn in index order (0 at the back, the last on top).

#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/display/display_object.h"

namespace pikorin {

class Container : public DisplayObject {
 public:
  Container() : DisplayObject(DisplayKind::Container) {}
  ~Container() override;

  // Children take pointer input (each by its own switches); false makes this object the target of
  // every hit on its children.
  bool mouseChildren = true;

  const std::vector<DisplayPtr>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }

  // Adds on top (or at an index, clamped); a child that has a parent leaves it first. Adding an
  // object into itself or its own descendant is refused with a trace. Returns the child.
  DisplayPtr addChild(DisplayPtr child);
  DisplayPtr addChildAt(DisplayPtr child, int index);
  // Removes a direct child; anything else is ignored. Returns whether it was removed.
  bool removeChild(const DisplayObject* child);
  void removeChildren();
  // Moves a child to the index (clamped); the others keep their order.
  void setChildIndex(const DisplayObject* child, int index);
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  DisplayPtr getChildAt(int index) const;               // none outside the range
  // The first direct child with that name, or none.
  DisplayPtr getChildByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> child(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // Whether obj is this object or one of its descendants.
  bool contains(const DisplayObject* obj) const;

  Box contentBounds(bool withStrokes) const override;
  bool hitsLocal(Point local) const override;
  bool interactive() const override { return true; }

 protected:
  explicit Container(DisplayKind kind) : DisplayObject(kind) {}

 private:
  std::vector<DisplayPtr> children_;
};

}  // namespace pikorin
