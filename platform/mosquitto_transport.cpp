/*
 * Carries a room's messages and member presence over an MQTT v5 broker, driven by the caller's
 * regular poll(). connect() starts the line, joinGroup() asks for two subscriptions once it is up,
 * and post() publishes only after both are granted. The library's callbacks and fail() do not call
 * the game themselves: they queue closures in pending_, which poll() runs at its end in the order
 * they came. state_ goes from Connecting to Up or Failed, and close() drops whatever is still
 * queued.
 */
#include "platform/mosquitto_transport.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "core/log.h"

namespace pikorin {

namespace {

constexpr int kQos = 1;
// A frame reads every packet that is waiting, but a flood cannot hold the frame for ever.
constexpr int kMaxReadsPerPoll = 10'000;
constexpr const char* kBrokerUser = "pikorin";
constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

void initLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

// Also true on an error or hang-up, so that the caller's next read or write meets it and returns
// the failure. A missing socket (-1) counts as not ready.
bool readable(int fd, int timeoutMs, short what = POLLIN) {
  if (fd < 0) return false;
  pollfd p{fd, what, 0};
  return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & (what | POLLERR | POLLHUP)) != 0;
}

bool isLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string randomHexId(RandomSource& random, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < digits; ++i) id += kHex[static_cast<int>(random.next() * 16) & 15];
  return id;
}

}  // namespace

// "[::1]:1884" gives host ::1 and port 1884. A v6 address needs its brackets, since without them
// the text is cut at its last colon. An empty port, as in "localhost:", keeps the default.
std::optional<BrokerAddress> parseBrokerAddress(const std::string& rendezvous) {
  BrokerAddress a;
  std::string portText;
  if (!rendezvous.empty() && rendezvous.front() == '[') {
    const auto close = rendezvous.find(']');
    if (close == std::string::npos) return std::nullopt;
    a.host = rendezvous.substr(1, close - 1);
    if (close + 1 < rendezvous.size()) {
      if (rendezvous[close + 1] != ':') return std::nullopt;
      portText = rendezvous.substr(close + 2);
    }
  } else {
    const auto colon = rendezvous.rfind(':');
    a.host = rendezvous.substr(0, colon);
    if (colon != std::string::npos) portText = rendezvous.substr(colon + 1);
  }
  if (a.host.empty()) return std::nullopt;
  a.loopback = isLoopbackHost(a.host);
  a.port = a.loopback ? 1883 : 8883;
  if (!portText.empty()) {
    char* end = nullptr;
    const long port = std::strtol(portText.c_str(), &end, 10);
    // Refuses trailing text such as "80x"; a number too long for strtol comes back as its limit
    // and falls outside the range.
    if (*end != '\0' || port < 1 || port > 65535) return std::nullopt;
    a.port = static_cast<int>(port);
  }
  return a;
}

std::string roomTopicRoot(const std::string& groupName) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string root = "pikorin/v1/room/";
  // Hex keeps a '/', '+' or '#' in the name from acting as topic syntax: "a/b" becomes 612f62. The
  // unsigned char matters, as a negative value would index outside kHex.
  for (unsigned char c : groupName) {
    root += kHex[c >> 4];
    root += kHex[c & 15];
  }
  return root;
}

// The factory copies the address and key but refers to random and clock, which must outlive it;
// each transport goes on using the clock.
PeerTransportFactory roomServiceTransports(const Settings& settings, RandomSource& random, Clock& clock) {
  return [rendezvous = settings.peerRendezvous, key = settings.peerDevKey, &random, &clock] {
    return std::make_unique<MosquittoTransport>(rendezvous, key, random, clock);
  };
}

MosquittoTransport::MosquittoTransport(std::string rendezvous, std::string devKey, RandomSource& random,
                                       Clock& clock)
    : rendezvous_(std::move(rendezvous)), devKey_(std::move(devKey)), clock_(clock), id_(randomHexId(random, 20)) {
  initLibrary();
}

MosquittoTransport::~MosquittoTransport() { close(); }

// Failures in here are not reported at once: fail() queues connectionFailed, and the next poll()
// delivers it.
void MosquittoTransport::connect(const std::string& groupName, const std::string& uid, PeerEvents events) {
  events_ = std::move(events);
  uid_ = uid;
  root_ = roomTopicRoot(groupName);
  state_ = State::Connecting;
  connectStartMs_ = clock_.sinceStartMs();
  const auto address = parseBrokerAddress(rendezvous_);
  if (!address) {
    trace("rooms: the room service address \"" + rendezvous_ + "\" is not host:port");
    return fail();
  }
  mosq_ = mosquitto_new(id_.c_str(), true, this);
  if (!mosq_) return fail();
  // Options, will and TLS must be set before connecting. Version 5 is what allows No Local and the
  // disconnect that still sends the will.
  mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  // Moves are small and many: without this each waits for the previous one's acknowledgement.
  mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
  mosquitto_connect_v5_callback_set(mosq_, &MosquittoTransport::onConnect);
  mosquitto_disconnect_v5_callback_set(mosq_, &MosquittoTransport::onDisconnect);
  mosquitto_subscribe_v5_callback_set(mosq_, &MosquittoTransport::onSubscribe);
  mosquitto_message_v5_callback_set(mosq_, &MosquittoTransport::onMessage);
  mosquitto_username_pw_set(mosq_, kBrokerUser, devKey_.c_str());
  // The farewell: an empty retained presence, which the broker publishes when the line breaks.
  const std::string presenceTopic = root_ + "/member/" + id_;
  mosquitto_will_set_v5(mosq_, presenceTopic.c_str(), 0, nullptr, kQos, true, nullptr);
  if (!address->loopback) {
    const bool bundle = ::access(kSystemCaFile, R_OK) == 0;
    if (mosquitto_tls_set(mosq_, bundle ? kSystemCaFile : nullptr, bundle ? nullptr : "/etc/ssl/certs", nullptr,
                          nullptr, nullptr) != MOSQ_ERR_SUCCESS ||
        mosquitto_tls_opts_set(mosq_, 1 /* verify the peer */, nullptr, nullptr) != MOSQ_ERR_SUCCESS ||
        mosquitto_tls_insecure_set(mosq_, false) != MOSQ_ERR_SUCCESS) {
      trace("rooms: TLS cannot be set up for the room service");
      return fail();
    }
  }
  // Only starts the connection: onConnect makes it Up, or poll() gives up after kConnectTimeoutMs.
  const int rc = mosquitto_connect_async(mosq_, address->host.c_str(), address->port, kKeepAliveSeconds);
  if (rc != MOSQ_ERR_SUCCESS) {
    trace("rooms: cannot reach the room service at " + rendezvous_ + ": " + mosquitto_strerror(rc));
    fail();
  }
}

void MosquittoTransport::joinGroup() {
  if (state_ != State::Up || postSubscription_ >= 0) return;
  const std::string posts = root_ + "/post/+";
  const std::string members = root_ + "/member/+";
  // No Local: the member's own posts do not come back to it.
  if (mosquitto_subscribe_v5(mosq_, &postSubscription_, posts.c_str(), kQos, MQTT_SUB_OPT_NO_LOCAL, nullptr) !=
          MOSQ_ERR_SUCCESS ||
      mosquitto_subscribe_v5(mosq_, &memberSubscription_, members.c_str(), kQos, 0, nullptr) != MOSQ_ERR_SUCCESS)
    pending_.push_back([this] {
      if (events_.groupFailed) events_.groupFailed();
    });
}

void MosquittoTransport::post(const PeerMessage& message) {
  if (state_ != State::Up || !joined_) return;
  publish(root_ + "/post/" + id_, encodePeerMessage(message), false);
}

void MosquittoTransport::publish(const std::string& topic, const std::string& payload, bool retain) {
  mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), kQos, retain,
                       nullptr);
}

void MosquittoTransport::close() {
  if (state_ == State::Closed) return;
  const bool up = state_ == State::Up;
  // Set before the writes below: should onDisconnect run during them, fail() then does nothing.
  state_ = State::Closed;
  events_ = {};
  pending_.clear();
  if (!mosq_) return;
  if (up) {
    // An empty retained payload makes the broker forget the presence, so later joiners do not see
    // this member.
    if (joined_) publish(root_ + "/member/" + id_, {}, true);
    // "With will": the broker tells the farewell too, so the others hear of the leaving twice
    // over and a lost presence post cannot leave a ghost behind.
    mosquitto_disconnect_v5(mosq_, MQTT_RC_DISCONNECT_WITH_WILL_MSG, nullptr);
    // No thread sends in the background, so what is queued must be written here. Each wait gets
    // only what is left of the budget: after 100 ms, at most 150.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseBudgetMs);
    while (mosquitto_want_write(mosq_)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readable(mosquitto_socket(mosq_), static_cast<int>(left.count()), POLLOUT)) break;
      if (mosquitto_loop_write(mosq_, 1) != MOSQ_ERR_SUCCESS) break;
    }
  }
  mosquitto_destroy(mosq_);
  mosq_ = nullptr;
}

void MosquittoTransport::poll() {
  // A failed line is not read any more, but its queued failure still has to be delivered.
  if (!mosq_ || state_ == State::Closed || state_ == State::Failed) return dispatch();
  int rc = mosquitto_loop(mosq_, 0, 1);
  // mosquitto_loop reads one packet a call: take the rest of what is waiting now.
  for (int i = 0; rc == MOSQ_ERR_SUCCESS && i < kMaxReadsPerPoll && readable(mosquitto_socket(mosq_), 0); ++i)
    rc = mosquitto_loop_read(mosq_, 1);
  if (rc != MOSQ_ERR_SUCCESS && state_ != State::Failed) fail();
  // A silent broker gives no error, so time decides: started at 5000 ms, the attempt fails from
  // 15000 ms on.
  if (state_ == State::Connecting && clock_.sinceStartMs() - connectStartMs_ >= kConnectTimeoutMs) {
    trace("rooms: the room service at " + rendezvous_ + " did not answer");
    fail();
  }
  dispatch();
}

void MosquittoTransport::dispatch() {
  std::vector<std::function<void()>> now;
  // Swapped out first, so a handler may call close() or queue events without disturbing this loop;
  // what it queues waits for the next poll().
  now.swap(pending_);
  for (auto& event : now) {
    if (state_ == State::Closed) return;
    event();
  }
}

// Once only: before the connection was up it failed, afterwards it was lost.
void MosquittoTransport::fail() {
  if (state_ == State::Failed || state_ == State::Closed) return;
  // Kept now, because state_ is no longer Up by the time the closure runs.
  const bool wasUp = state_ == State::Up;
  state_ = State::Failed;
  pending_.push_back([this, wasUp] {
    const auto& event = wasUp ? events_.connectionLost : events_.connectionFailed;
    if (event) event();
  });
}

void MosquittoTransport::onConnect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
  auto& t = *static_cast<MosquittoTransport*>(self);
  if (t.state_ != State::Connecting) return;
  if (rc != 0) {
    trace("rooms: the room service refused the connection: " + std::string(mosquitto_reason_string(rc)));
    return t.fail();
  }
  t.state_ = State::Up;
  t.pending_.push_back([&t] {
    if (t.events_.connectionUp) t.events_.connectionUp();
  });
}

void MosquittoTransport::onDisconnect(mosquitto*, void* self, int, const mosquitto_property*) {
  static_cast<MosquittoTransport*>(self)->fail();
}

void MosquittoTransport::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                                     const mosquitto_property*) {
  // Each request names one topic, so one code is expected; codes from 0x80 up are refusals, those
  // below give the granted QoS.
  static_cast<MosquittoTransport*>(self)->subscribed(mid, count == 1 && granted[0] < 0x80);
}

void MosquittoTransport::subscribed(int mid, bool granted) {
  // The two answers may come in either order, and the group is joined only with both: the first
  // grant makes the count 1 and returns, the second makes it 2.
  if (joined_ || (mid != postSubscription_ && mid != memberSubscription_)) return;
  if (!granted) {
    postSubscription_ = memberSubscription_ = -2;  // no second failure for the other one
    pending_.push_back([this] {
      if (events_.groupFailed) events_.groupFailed();
    });
    return;
  }
  if (++subscriptionsGranted_ < 2) return;
  joined_ = true;
  pending_.push_back([this] {
    // Presence goes out before groupJoined, so it precedes anything the game posts from there. A
    // uid with broken UTF-8 gets replacement characters, where dump would otherwise throw.
    publish(root_ + "/member/" + id_, nlohmann::json{{"uid", uid_}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), true);
    if (events_.groupJoined) events_.groupJoined();
  });
}

// The library frees the message after the callback, so topic and payload are copied for the queued
// closure.
void MosquittoTransport::onMessage(mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property*) {
  auto& t = *static_cast<MosquittoTransport*>(self);
  std::string topic = message->topic ? message->topic : "";
  std::string payload(static_cast<const char*>(message->payload), static_cast<std::size_t>(message->payloadlen));
  t.pending_.push_back([&t, topic = std::move(topic), payload = std::move(payload)] { t.received(topic, payload); });
}

void MosquittoTransport::received(const std::string& topic, const std::string& payload) {
  if (topic.rfind(root_ + "/", 0) != 0) return;
  const std::string rest = topic.substr(root_.size() + 1);
  const auto slash = rest.find('/');
  if (slash == std::string::npos) return;
  const std::string kind = rest.substr(0, slash);
  const std::string id = rest.substr(slash + 1);
  // The member subscription also returns this member's own presence, which must not count as a
  // neighbour.
  if (id.empty() || id == id_) return;
  if (kind == "member") return presence(id, payload);
  if (kind == "post") return postedBy(id, payload);
}

void MosquittoTransport::presence(const std::string& id, const std::string& payload) {
  if (payload.empty()) {
    // A leaving member's farewell can arrive twice; only the first erases an entry, so
    // neighborGone is told once.
    if (present_.erase(id) && events_.neighborGone) events_.neighborGone(id);
    return;
  }
  if (payload.size() > kMaxPeerMessageBytes) return;
  const auto j = nlohmann::json::parse(payload, nullptr, false);
  if (!j.is_object() || !j.contains("uid") || !j["uid"].is_string()) return;
  const std::string uid = j["uid"].get<std::string>();
  // The first uid seen for an address binds it, and the entry outlives the member's leaving: if
  // ab12 came as u1, a later u2 is dropped.
  const auto [first, isNew] = firstUid_.emplace(id, uid);
  if (!isNew && first->second != uid) return;
  if (present_.insert(id).second && events_.neighborConnected) events_.neighborConnected(id);
}

// A post does not add its sender to present_; only a presence does. After a goodbye the later
// farewell finds nothing to erase, so the game gets the goodbye through posted and no
// neighborGone.
void MosquittoTransport::postedBy(const std::string& id, const std::string& payload) {
  auto message = decodePeerMessage(payload);
  if (!message || message->neighborID != id) return;
  const auto [first, isNew] = firstUid_.emplace(id, message->uid);
  if (!isNew && first->second != message->uid) return;
  // A member that says goodbye is gone from the count already, before its farewell follows.
  if (message->loggedOut()) present_.erase(id);
  if (events_.posted) events_.posted(*message);
}

int MosquittoTransport::socketForTests() const { return mosq_ ? mosquitto_socket(mosq_) : -1; }

}  // namespace pikorin
