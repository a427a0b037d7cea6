#pragma once
// What a tween moves: a display object, a plain record with numeric fields, or any other object
// that only serves as a key for delayed calls (RT on it cancels them). The target is held
// strongly while it has tweens, so tweens keep running after it leaves the display tree.

#include <memory>
#include <type_traits>

#include "core/ui/display/display_object.h"
#include "core/value.h"

namespace pikorin {

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  template <class T>
  TweenTarget(std::shared_ptr<T> p) {
    if constexpr (std::is_base_of_v<DisplayObject, T>)
      display_ = p.get();
    else if constexpr (std::is_same_v<std::remove_const_t<T>, Record>)
      record_ = const_cast<Record*>(p.get());
    owner_ = std::const_pointer_cast<std::remove_const_t<T>>(std::move(p));
  }
  // A record value; any other value gives an empty target.
  TweenTarget(const Value& v) : TweenTarget(v.isRecord() ? v.recordRef() : RecordRef{}) {}

  bool empty() const { return !owner_; }
  // Lets the target go; this is empty before what that ends runs.
  void release() {
    display_ = nullptr;
    record_ = nullptr;
    owner_.reset();
  }
  DisplayObject* display() const { return display_; }
  Record* record() const { return record_; }
  // The identity of the target: the same object gives the same key, whatever pointer type named it.
  const void* key() const {
    if (display_) return display_;
    if (record_) return record_;
    return owner_.get();
  }

 private:
  std::shared_ptr<void> owner_;
  DisplayObject* display_ = nullptr;
  Record* record_ = nullptr;
};

}  // namespace pikorin
