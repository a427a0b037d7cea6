/*
 * Links transports within one process by letting each push closures into the others' pending
 * queues. A transport goes from Idle to Up in connect() and to Joined in joinGroup(); posts and
 * arrival notices reach just the Joined members with the same group name. The network keeps plain
 * pointers to its transports, so it must outlive them. No event runs until the receiving transport
 * is polled.
 */
#include "rooms/memory_peer_network.h"

#include <algorithm>
#include <utility>

namespace pikorin {

class MemoryPeerNetwork::Transport final : public PeerTransport {
 public:
  Transport(MemoryPeerNetwork& network, std::string address) : network_(network), address_(std::move(address)) {}
  ~Transport() override {
    close();
    // Without this erase the network would keep a dangling pointer, which the next membersOf()
    // would read.
    auto& all = network_.transports_;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
  }

  void connect(const std::string& groupName, const std::string&, PeerEvents events) override {
    groupName_ = groupName;
    events_ = std::move(events);
    state_ = network_.refuseConnections ? State::Refused : State::Up;
    queue(state_ == State::Up ? events_.connectionUp : events_.connectionFailed);
  }

  void joinGroup() override {
    if (state_ != State::Up) return;
    if (network_.refuseGroups) return queue(events_.groupFailed);
    // Taken before the state turns Joined, so the newcomer is not in its own list. With peer1 and
    // peer2 joined, peer3 queues groupJoined, then their two addresses, and both of them queue
    // peer3.
    const auto others = network_.membersOf(groupName_);
    state_ = State::Joined;
    queue(events_.groupJoined);
    for (Transport* other : others) {
      queueAddress(events_.neighborConnected, other->address_);
      other->queueAddress(other->events_.neighborConnected, address_);
    }
  }

  const std::string& ownAddress() const override { return address_; }

  void post(const PeerMessage& message) override {
    if (state_ != State::Joined) return;
    for (Transport* other : network_.membersOf(groupName_))
      if (other != this) other->queuePost(message);
  }

  int estimatedMemberCount() const override {
    if (state_ != State::Joined) return 1;
    return static_cast<int>(network_.membersOf(groupName_).size());
  }

  void close() override {
    if (state_ == State::Closed) return;
    network_.leave(*this);
  }

  void poll() override {
    // What the events queue meanwhile waits for the next frame, as on a real network.
    std::deque<std::function<void()>> now;
    // An event may queue more or close this transport, so the loop runs over a batch that neither
    // can change. Closing clears only pending_; the state check is what stops the rest of the
    // batch.
    now.swap(pending_);
    for (auto& event : now)
      if (state_ != State::Closed) event();
  }

 private:
  friend class MemoryPeerNetwork;
  enum class State { Idle, Refused, Up, Joined, Closed };

  void queue(const std::function<void()>& event) {
    if (event) pending_.push_back(event);
  }
  void queueAddress(const std::function<void(const std::string&)>& event, const std::string& address) {
    if (event) pending_.push_back([event, address] { event(address); });
  }
  void queuePost(const PeerMessage& message) {
    if (events_.posted) pending_.push_back([this, message] { events_.posted(message); });
  }

  MemoryPeerNetwork& network_;
  const std::string address_;
  std::string groupName_;
  PeerEvents events_;
  State state_ = State::Idle;
  std::deque<std::function<void()>> pending_;
};

std::unique_ptr<PeerTransport> MemoryPeerNetwork::makeTransport() {
  auto t = std::make_unique<Transport>(*this, "peer" + std::to_string(++made_));
  transports_.push_back(t.get());
  return t;
}

std::vector<MemoryPeerNetwork::Transport*> MemoryPeerNetwork::membersOf(const std::string& groupName) const {
  std::vector<Transport*> members;
  for (Transport* t : transports_)
    if (t->state_ == Transport::State::Joined && t->groupName_ == groupName) members.push_back(t);
  return members;
}

void MemoryPeerNetwork::leave(Transport& t) {
  // Read before the state is overwritten: a transport that never joined goes without a notice.
  // Closed is set before membersOf() runs, so the leaver is not told of its own departure.
  const bool wasJoined = t.state_ == Transport::State::Joined;
  t.state_ = Transport::State::Closed;
  t.pending_.clear();
  if (!wasJoined) return;
  for (Transport* other : membersOf(t.groupName_)) other->queueAddress(other->events_.neighborGone, t.address_);
}

void MemoryPeerNetwork::breakLine(const std::string& address) {
  for (Transport* t : transports_) {
    if (t->address_ != address || t->state_ == Transport::State::Closed) continue;
    const auto lost = t->events_.connectionLost;
    // leave() clears the queue and sets Closed, in which poll() would skip the event. So the state
    // moves to Refused and connectionLost is queued only afterwards. A later close() finds the
    // member no longer Joined and does not announce it twice.
    leave(*t);
    // The broken member hears of it itself on its next poll, like any other event.
    t->state_ = Transport::State::Refused;
    t->queue(lost);
    return;
  }
}

void MemoryPeerNetwork::deliver(const std::string& groupName, const std::string& from, const PeerMessage& message) {
  for (Transport* t : membersOf(groupName))
    if (t->address_ != from) t->queuePost(message);
}

}  // namespace pikorin
