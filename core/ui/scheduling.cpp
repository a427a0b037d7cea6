// The root's one-shot millisecond timer.
#include "core/game_root.h"

namespace pikorin {

OneShotTimers::Id GameRoot::startTimer(double delayMs, std::function<void()> fn) {
  return timers.start(clock.sinceStartMs(), delayMs, std::move(fn));
}

void GameRoot::stopTimer(OneShotTimers::Id id) { timers.stop(id); }

}  // namespace pikorin
