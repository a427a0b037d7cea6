#pragma once
// The frame loop of the game: the screen, the renderer, input and sound around the root's frame.

#include <atomic>
#include <memory>

#include "core/clock.h"
#include "core/command_line.h"
#include "core/game_root.h"
#include "core/replay/replay_script.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_app_events.h"
#include "platform/sdl_screen.h"
#include "platform/game_font.h"
#include "platform/ttf_text.h"

namespace pikorin {


// Draws the tree under top into the screen's frame, unless it looks exactly as it did at the
// last draw: then the frame still holds that picture. Otherwise only what changed since is drawn
// again (SceneRenderer::drawChanges).
void drawFrame(SdlScreen& screen, SceneRenderer& renderer, const DisplayObject& top);

// Runs frames until the player leaves (closes the window, a signal sets leaveRequested, or the
// scripted frame count is reached), then writes the screenshot when one was asked for. Headless
// runs step frameClock by one frame each frame. Returns the process status.
// A replay feeds its events at the start of their frames; a headless replay without --frames
// ends 60 frames after its last event. A recorder writes the window's input. The window's
// focus and system keys go to appEvents, which the root listens to.
int runGame(GameRoot& root, SdlScreen& screen, SceneRenderer& renderer, const CommandLine& cl,
            ManualClock* frameClock, const std::atomic<bool>& leaveRequested, SdlAppEvents& appEvents,
            ReplayCursor* replay = nullptr, ReplayRecorder* recorder = nullptr);

}  // namespace pikorin
