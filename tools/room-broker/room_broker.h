#pragma once
// A private room service broker (tools/room-broker/run) on a free loopback port, for one test or
// benchmark; stopped when it goes.

#include <string>
#include <sys/types.h>

namespace pikorin::rooms_broker {

class RoomBroker {
 public:
  // Starts it and waits until it takes connections; started() tells whether it came up.
  RoomBroker();
  ~RoomBroker();
  RoomBroker(const RoomBroker&) = delete;
  RoomBroker& operator=(const RoomBroker&) = delete;

  bool started() const { return started_; }
  int port() const { return port_; }
  // The peerRendezvous setting that names it.
  std::string rendezvous() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool started_ = false;
};

// A port that was free a moment ago.
int freeLoopbackPort();

}  // namespace pikorin::rooms_broker
