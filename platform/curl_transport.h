#pragma once
// The HTTP client over libcurl's multi interface: non-blocking, polled by the frame loop.

#include <memory>

#include "core/net/http_transport.h"

namespace pikorin {

struct CurlOptions {
  long connectTimeoutMs = 10'000;  // a socket that never connects
  long totalTimeoutMs = 30'000;    // a reply that would land minutes later on another screen
};

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(CurlOptions options = {});
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Only http and https addresses start; anything else is refused.
  bool start(HttpRequest request, Done done) override;
  void poll() override;
  std::size_t inFlight() const override;
  void waitForActivity(int maxMs) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pikorin
