#pragma once
// A parent argument of the display helpers: a container by plain or shared pointer, or none.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "core/ui/display/container.h"

namespace pikorin {

struct ParentRef {
  Container* p = nullptr;
  ParentRef(std::nullptr_t) {}
  ParentRef(Container* c) : p(c) {}
  template <class T>
    requires std::is_base_of_v<Container, T>
  ParentRef(const std::shared_ptr<T>& c) : p(c.get()) {}
};

}  // namespace pikorin
