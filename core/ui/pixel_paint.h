#pragma once
// Painting one bitmap's pixels over another's, as the share screenshot lays pictures together.

#include "core/ui/display/bitmap.h"

namespace pikorin {

// Paints `source` over `target` with its top-left corner at (x, y) of the target, blending by
// the source's alpha (straight alpha on both sides); what falls outside the target is dropped.
void paintOver(const BitmapData& source, BitmapData& target, int x, int y);

}  // namespace pikorin
