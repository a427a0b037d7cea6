#include "core/game_root.h"

namespace pikorin {

GameRoot::GameRoot(RootServices services)
    : clock(services.clock),
      random(services.random),
      settings(std::move(services.settings)),
      dataDir(std::move(services.dataDir)),
      deviceLanguage(std::move(services.deviceLanguage)),
      _DOMAIN(settings.serverBase + _APP_ID + "/") {}

void GameRoot::frame() {
  _http->poll();  // server replies first, like any other input of the frame
  ++frameCount;
}

void GameRoot::leave() {}

}  // namespace pikorin
