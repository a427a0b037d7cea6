#pragma once
// The peer group of a room over an MQTT v5 broker (the settings' peerRendezvous, "host:port").
//
// The member's address is its client id, 20 random hex digits. A group named G lives under
// T = "pikorin/v1/room/" + hex of G's UTF-8 bytes: each member posts to T/post/<its id> and keeps
// a retained presence {"uid": ...} at T/member/<its id>, emptied by its farewell (the will) when
// it leaves or its line breaks. The broker lets a client write only under its own id.
//
// What others send is checked before the game sees it: records over 4 KiB, not JSON, of the
// wrong types, naming another address than their topic, or carrying another player id than the
// address's first are dropped.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "core/settings.h"
#include "rooms/peer_transport.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace pikorin {

struct BrokerAddress {
  std::string host;
  int port = 1883;
  bool loopback = false;  // off loopback the connection is TLS with the certificate checked
};
// "host:port", "[v6 address]:port" or a host alone (port 1883, or 8883 off loopback).
std::optional<BrokerAddress> parseBrokerAddress(const std::string& rendezvous);

// The topic root of a group name.
std::string roomTopicRoot(const std::string& groupName);

// The transports of the game's rooms, on the room service the settings name.
PeerTransportFactory roomServiceTransports(const Settings& settings, RandomSource& random, Clock& clock);

class MosquittoTransport final : public PeerTransport {
 public:
  // devKey is the broker password (user "pikorin"); it is never logged.
  MosquittoTransport(std::string rendezvous, std::string devKey, RandomSource& random, Clock& clock);
  ~MosquittoTransport() override;
  MosquittoTransport(const MosquittoTransport&) = delete;
  MosquittoTransport& operator=(const MosquittoTransport&) = delete;

  void connect(const std::string& groupName, const std::string& uid, PeerEvents events) override;
  void joinGroup() override;
  const std::string& ownAddress() const override { return id_; }
  void post(const PeerMessage& message) override;
  int estimatedMemberCount() const override { return 1 + static_cast<int>(present_.size()); }
  void close() override;
  void poll() override;

  // The socket, for tests that break the line as a crash would.
  int socketForTests() const;

  // With no answer to the connection in this time it has failed.
  static constexpr double kConnectTimeoutMs = 10'000;
  static constexpr int kKeepAliveSeconds = 10;
  // Closing waits at most this long for the farewell to leave the socket.
  static constexpr int kCloseBudgetMs = 250;

 private:
  static void onConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
  static void onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
  static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted, const mosquitto_property*);
  static void onMessage(mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property*);

  void fail();
  void subscribed(int mid, bool granted);
  void received(const std::string& topic, const std::string& payload);
  void presence(const std::string& id, const std::string& payload);
  void postedBy(const std::string& id, const std::string& payload);
  void publish(const std::string& topic, const std::string& payload, bool retain);
  void dispatch();

  const std::string rendezvous_;
  const std::string devKey_;
  Clock& clock_;
  std::string id_;
  std::string root_;
  std::string uid_;
  PeerEvents events_;
  mosquitto* mosq_ = nullptr;

  enum class State { Idle, Connecting, Up, Failed, Closed };
  State state_ = State::Idle;
  double connectStartMs_ = 0;
  int postSubscription_ = -1, memberSubscription_ = -1;
  int subscriptionsGranted_ = 0;
  bool joined_ = false;
  std::set<std::string> present_;
  std::map<std::string, std::string> firstUid_;
  // What the library's callbacks saw during this poll, run after it returns, so the game never
  // runs inside the library.
  std::vector<std::function<void()>> pending_;
};

}  // namespace pikorin
