#pragma once
// A peer group service held in memory, for tests and offline play: every transport made by one
// network meets the others that join the same group name. Events wait for the receiver's poll(),
// as they would on a real network.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rooms/peer_transport.h"

namespace pikorin {

class MemoryPeerNetwork {
 public:
  MemoryPeerNetwork() = default;
  MemoryPeerNetwork(const MemoryPeerNetwork&) = delete;
  MemoryPeerNetwork& operator=(const MemoryPeerNetwork&) = delete;

  // A new member's transport, with the address "peer1", "peer2", ... in order of making.
  std::unique_ptr<PeerTransport> makeTransport();
  PeerTransportFactory factory() {
    return [this] { return makeTransport(); };
  }

  // What the service does with the next connections and joins.
  bool refuseConnections = false;
  bool refuseGroups = false;

  // The member's line breaks: it hears connectionLost, the others see it gone.
  void breakLine(const std::string& address);
  // Delivers a record to every member of the group as if posted from `from` (which need not be
  // a member): what a misbehaving peer could send.
  void deliver(const std::string& groupName, const std::string& from, const PeerMessage& message);

 private:
  class Transport;
  friend class Transport;
  void leave(Transport& t);
  std::vector<Transport*> membersOf(const std::string& groupName) const;

  int made_ = 0;
  std::vector<Transport*> transports_;
};

}  // namespace pikorin
