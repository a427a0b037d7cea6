#include "core/ui/toolkit.h"

#include "core/ui/dialogs/dialog_clips.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

Toolkit::Toolkit(ToolkitContext context)
    : tweens(context.tweens),
      clock(context.clock),
      random(context.random),
      save(context.save),
      sound(context.sound),
      _isEnglish(context.isEnglish),
      drawIntoBitmap_(std::move(context.drawIntoBitmap)),
      _com_txt(library.make("MC_txt")->child<TextField>("_txt")) {
  // The root clip is no button: what lies loose on it (floating texts) must not catch the taps
  // meant for the screens under it.
  rootMc->mouseEnabled = false;
  style::addStyleClips(library, _isEnglish);
  addDialogClips(library, _isEnglish);
}

void Toolkit::advance(double nowMs, double elapsedSeconds) {
  timers.run(nowMs);
  stage->dispatchFrame();
  tweens.advance(elapsedSeconds);
}

OneShotTimers::Id Toolkit::startTimer(double delayMs, std::function<void()> fn) {
  return timers.start(clock.sinceStartMs(), delayMs, std::move(fn));
}

void Toolkit::stopTimer(OneShotTimers::Id id) { timers.stop(id); }

void Toolkit::changeLocal(std::string_view key, const std::function<void(int frame)>& showFrame, bool withSound) {
  const bool on = save.toggleLocal(key);
  if (showFrame) showFrame(on ? 1 : 2);
  if (withSound) sound.SndSE(on ? sound._SE_select : sound._SE_cancel);
}

}  // namespace pikorin
