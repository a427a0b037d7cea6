#pragma once
// A root wired through the real HTTP client to an in-process loopback game server, and a frame
// pump that runs until the replies have come in.

#include <functional>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/net/curl_transport.h"
#include "core/random.h"
#include "game_server.h"

namespace pikorin::testing {

class ServerRoot {
 public:
  explicit ServerRoot(CurlOptions curl = {}, std::string deviceLanguage = "ja-JP");

  ManualClock clock;
  ScriptedRandom random{{0.25}};
  server::GameServer server;
  std::unique_ptr<GameRoot> root;

  // The root's domain: the server's base address and "pikorin/".
  std::string domain() const { return root->_DOMAIN; }
  // Runs frames until done() holds, or nothing is left in flight. Gives done()'s last answer.
  bool runFramesUntil(const std::function<bool()>& done);
  // Runs frames until no request is left in flight.
  void runFramesUntilIdle();

 private:
  CurlTransport* curl_ = nullptr;
};

}  // namespace pikorin::testing
