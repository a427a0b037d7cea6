#pragma once
// The peer group a room lives in: a connection to the rendezvous service, one group joined by
// its name, posts to every other member, and word of members arriving and leaving.
//
// Nothing runs on a thread of its own: poll() is called from the frame tick and every event of
// PeerEvents runs inside it, on the game thread, in the order the network delivered them.
// After close() no event runs any more.

#include <functional>
#include <memory>
#include <string>

#include "rooms/peer_message.h"

namespace pikorin {

struct PeerEvents {
  std::function<void()> connectionUp;
  // Refused, unreachable, or no answer in time; nothing follows.
  std::function<void()> connectionFailed;
  // A connection that was up broke off; nothing follows.
  std::function<void()> connectionLost;
  std::function<void()> groupJoined;
  std::function<void()> groupFailed;
  // A post of another member; never the member's own.
  std::function<void(const PeerMessage&)> posted;
  // Another member's address, on its arrival in the group (also for those already there when
  // this member joins) and on its leaving.
  std::function<void(const std::string& address)> neighborConnected;
  std::function<void(const std::string& address)> neighborGone;
};

class PeerTransport {
 public:
  virtual ~PeerTransport() = default;
  // Starts connecting. The group is named here already: the service must know the member's
  // farewell before the connection opens, so that a member whose line breaks is seen leaving.
  // uid: the player's id, which the member's presence in the group carries.
  virtual void connect(const std::string& groupName, const std::string& uid, PeerEvents events) = 0;
  // After connectionUp: joins the group named at connect.
  virtual void joinGroup() = 0;
  // This member's address in the group, fixed from construction.
  virtual const std::string& ownAddress() const = 0;
  // To every other member; dropped unless the group is joined.
  virtual void post(const PeerMessage& message) = 0;
  // This member and every other member known to be in the group.
  virtual int estimatedMemberCount() const = 0;
  // Tells the others this member is gone and closes the connection; idempotent.
  virtual void close() = 0;
  // The frame tick: reads what arrived and runs the events.
  virtual void poll() = 0;
};

// Makes one transport per room object (each has its own address).
using PeerTransportFactory = std::function<std::unique_ptr<PeerTransport>()>;

}  // namespace pikorin
