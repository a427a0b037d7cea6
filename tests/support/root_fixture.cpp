/*
 * Builds a game root on a hand-stepped clock, cuts it off from the network before its first frame,
 * and then moves it frame by frame.
 */
#include "support/root_fixture.h"

#include "support/offline_transport.h"

namespace pikorin::testing {

RootFixture::RootFixture(std::vector<double> randoms, std::string deviceLanguage) : random(std::move(randoms)) {
  root = std::make_unique<GameRoot>(RootServices{clock, random, Settings{}, dir.path(), std::move(deviceLanguage)});
  root->_http = std::make_unique<OfflineTransport>();
}

void RootFixture::frame(double ms) {
  clock.advance(ms);
  root->frame();
}

void RootFixture::run(double seconds) {
  // Adding 0.5 rounds to the nearest whole frame, so 1.1 seconds gives 66.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) frame();
}

}  // namespace pikorin::testing
