#pragma once
// The network of a game given none: every request fails to start, so its error callback runs.

#include "core/net/http_transport.h"

namespace pikorin {

class NoNetwork final : public HttpTransport {
 public:
  bool start(HttpRequest, Done) override { return false; }
  void poll() override {}
  std::size_t inFlight() const override { return 0; }
};

}  // namespace pikorin
