#pragma once
// The HTTP client the game talks to its server through. Requests start at once and finish later:
// the frame loop calls poll() once per frame and every outcome is delivered from there, on the
// game thread. Tests install an implementation of their own or drive the real one.

#include <cstddef>
#include <functional>
#include <string>

namespace pikorin {

struct HttpRequest {
  std::string url;
  bool isPost = false;
  std::string body;         // the POST body
  std::string contentType;  // of the POST body
  std::size_t maxReplyBytes = 1024 * 1024;  // a longer reply is an error
};

struct HttpResult {
  bool completed = false;  // a whole reply arrived (any status)
  int status = 0;          // HTTP status of a completed reply
  std::string body;        // reply body of a completed reply
  std::string error;       // why it failed, when not completed
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpResult result)>;
  virtual ~HttpTransport() = default;
  // Starts a request. False when it cannot be started; then done is never called.
  virtual bool start(HttpRequest request, Done done) = 0;
  // Moves the transfers on without blocking and calls done for each finished one.
  virtual void poll() = 0;
  // Requests started and not yet delivered.
  virtual std::size_t inFlight() const = 0;
  // Sleeps until a transfer has something to do or maxMs passed; a transport that cannot wait
  // returns at once. For the last replies at the close and for headless runs.
  virtual void waitForActivity(int maxMs) { (void)maxMs; }
};

}  // namespace pikorin
