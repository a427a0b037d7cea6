#pragma once
// The game font, opened once for the run.

#include <memory>

#include "platform/ttf_text.h"

namespace pikorin {

// Opens the game font and installs its text measurer, so that every text field is laid out with
// the metrics it is drawn with. Call it before the root is built. Without the font (a trace says
// so) the fixed metrics stay and texts are not drawn.
std::shared_ptr<TtfText> installGameFont();

}  // namespace pikorin
