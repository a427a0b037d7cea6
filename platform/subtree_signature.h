#pragma once
// A fingerprint of everything that shows inside an object: what a bitmap cache of it depends on.
// The object's own position, scale, rotation, alpha, brightness, tint and visibility are left
// out (the cache is drawn under them); its glow, its content and every descendant's look count.

#include <cstdint>

#include "core/ui/display/display_object.h"

namespace pikorin {

std::uint64_t subtreeSignature(const DisplayObject& root);

}  // namespace pikorin
