#pragma once
// Scripted input reaches the game by the window's road: pointer events are queued on the stage
// for the start of the frame, keys answer the dialogs, text goes to the focused field.

#include "core/replay/replay_script.h"
#include "core/ui/toolkit.h"

namespace pikorin {

void feedReplayEvent(Toolkit& ui, const ReplayEvent& event);

// The replay form of window input, for recording it.
ReplayEvent pointerReplayEvent(long frame, PointerEventType type, Point p);

}  // namespace pikorin
