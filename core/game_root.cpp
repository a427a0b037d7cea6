#include "core/game_root.h"

namespace pikorin {

GameRoot::GameRoot(RootServices services)
    : clock(services.clock),
      random(services.random),
      settings(std::move(services.settings)),
      dataDir(std::move(services.dataDir)),
      deviceLanguage(std::move(services.deviceLanguage)),
      _DOMAIN(settings.serverBase + _APP_ID + "/") {}

// Input, timers, frame listeners, tweens, then drawing: the one fixed order of every frame.
void GameRoot::frame() {
  ++frameCount;
  stage->dispatchQueuedInput();
  const double now = clock.sinceStartMs();
  timers.run(now);
  stage->dispatchFrame();
  tweens.advance((now - lastFrameMs_) / 1000.0);
  lastFrameMs_ = now;
  if (draw) draw(*stage);
}

void GameRoot::leave() {}

}  // namespace pikorin
