#pragma once
// The frame loop of the game: the screen, the renderer, input and sound around the root's frame.

#include <atomic>
#include <memory>

#include "core/clock.h"
#include "core/command_line.h"
#include "core/game_root.h"
#include "platform/ttf_text.h"

namespace pikorin {

// Opens the game font and installs its text measurer, so that every text field is laid out with
// the metrics it is drawn with. Call it before the root is built. Without the font (a trace says
// so) the fixed metrics stay and texts are not drawn.
std::shared_ptr<TtfText> installGameFont();

// Runs frames until the player leaves (closes the window, a signal sets leaveRequested, or the
// scripted frame count is reached), then writes the screenshot when one was asked for. Headless
// runs step frameClock by one frame each frame. Returns the process status.
int runGame(GameRoot& root, const CommandLine& cl, ManualClock* frameClock, std::shared_ptr<TtfText> font,
            const std::atomic<bool>& leaveRequested);

}  // namespace pikorin
