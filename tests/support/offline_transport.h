#pragma once
// A network that is never there: every request fails to start, so its error callback runs at
// once. Test roots use it so that what a boot sends never leaves the machine.

#include "core/net/http_transport.h"

namespace pikorin::testing {

class OfflineTransport final : public HttpTransport {
 public:
  bool start(HttpRequest, Done) override { return false; }
  void poll() override {}
  std::size_t inFlight() const override { return 0; }
};

}  // namespace pikorin::testing
