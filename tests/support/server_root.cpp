#include "support/server_root.h"

#include <stdexcept>

#include "support/offline_transport.h"

namespace pikorin::testing {

namespace {

server::ServerOptions loopbackOptions() {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  return options;
}

// Each wait gives at most this long to the sockets; the cap keeps a broken test from hanging.
constexpr int kWaitMs = 20;
constexpr int kMaxWaits = 2000;
}  // namespace

ServerRoot::ServerRoot(CurlOptions curl, std::string deviceLanguage) : server(loopbackOptions()) {
  std::string error;
  if (!server.start(error)) throw std::runtime_error("loopback server: " + error);
  Settings settings;
  settings.serverBase = server.baseUrl();
  root = std::make_unique<GameRoot>(
      RootServices{clock, random, settings, "", std::move(deviceLanguage)});
  // Boot offline, so every test starts from a booted root and an empty request log.
  root->_http = std::make_unique<OfflineTransport>();
  root->frame();
  auto transport = std::make_unique<CurlTransport>(curl);
  curl_ = transport.get();
  root->_http = std::move(transport);
}

bool ServerRoot::runFramesUntil(const std::function<bool()>& done) {
  for (int i = 0; i < kMaxWaits; ++i) {
    root->frame();
    if (done()) return true;
    if (curl_->inFlight() == 0) return false;
    curl_->waitForActivity(kWaitMs);
  }
  return done();
}

void ServerRoot::runFramesUntilIdle() {
  runFramesUntil([] { return false; });
}

}  // namespace pikorin::testing
