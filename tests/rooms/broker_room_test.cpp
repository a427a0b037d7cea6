// Rooms on a real broker started for the test: members meet, tap, leave and break off, and what
// an intruder sends in another member's name never reaches the game.
#include <gtest/gtest.h>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/mosquitto_transport.h"
#include "room_player.h"
#include "room_broker.h"

namespace pikorin {
namespace {

using namespace std::chrono_literals;
using testing::RoomPlayer;
using testing::runUntil;

// A client of the broker that is not a game: it publishes what it is told, blocking until the
// broker acknowledges, and reports the broker's reason code.
class RawClient {
 public:
  // The last argument is handed back to each callback as its user pointer, which is how the
  // broker's answer finds this object.
  RawClient(int port, const std::string& id) : mosq_(mosquitto_new(id.c_str(), true, this)) {
    // Must come before the connect. Only version 5 of the protocol gives a publish acknowledgement
    // a reason code; under the older ones a refusal could not be told from a success.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // The library takes a plain function pointer, so the lambda may capture nothing and goes
    // through self instead.
    mosquitto_publish_v5_callback_set(mosq_, [](mosquitto*, void* self, int, int reason, const mosquitto_property*) {
      static_cast<RawClient*>(self)->lastReason_ = reason;
    });
    // Success means that the socket is connected and the greeting sent. The broker's reply to it
    // is read later, by the loop calls in publish.
    connected_ = mosquitto_connect(mosq_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS;
  }
  ~RawClient() {
    mosquitto_disconnect(mosq_);
    mosquitto_destroy(mosq_);
  }
  bool connected() const { return connected_; }
  // The broker's reason code for the publish; -1 when it never answered.
  int publish(const std::string& topic, const std::string& payload, bool retain = false) {
    // Cleared first, or the code of the publish before would end the wait at once.
    lastReason_ = -1;
    // Quality of service 1 is needed here: at 0 the broker acknowledges nothing and the wait would
    // run its full two seconds.
    mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, retain,
                         nullptr);
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (lastReason_ < 0 && std::chrono::steady_clock::now() < end) mosquitto_loop(mosq_, 5, 1);
    return lastReason_;
  }

 private:
  mosquitto* mosq_;
  bool connected_ = false;
  // Negative, so it can't be mistaken for a reason code: those start at 0 for success.
  int lastReason_ = -1;
};

// Gives each test a broker of its own and one manual clock shared by its players. Time that the
// rooms measure on that clock moves only when a test moves it, while runUntil's limits are real
// time.
class BrokerRoom : public ::testing::Test {
 protected:
  rooms_broker::RoomBroker broker;
  ManualClock clock;
  SeededRandom random{42};
  // Not owned: the room that asked for the transport holds it. It points at the latest one made,
  // so it changes with each player that enters.
  MosquittoTransport* lastTransport = nullptr;

  // An empty rendezvous means the fixture's own broker. The returned factory keeps this, so it
  // must not outlive the fixture.
  PeerTransportFactory transports(std::string rendezvous = {}) {
    if (rendezvous.empty()) rendezvous = broker.rendezvous();
    Settings settings;
    settings.peerRendezvous = rendezvous;
    return [this, make = roomServiceTransports(settings, random, clock)] {
      auto t = make();
      // The cast is unchecked and relies on roomServiceTransports making nothing but
      // MosquittoTransport.
      lastTransport = static_cast<MosquittoTransport*>(t.get());
      return t;
    };
  }
  // Looks the player up by uid in its own room's map, where it is listed among the members. The
  // result is empty if it isn't there, so call it only after the login.
  static std::string ownAddress(const RoomPlayer& p) {
    for (const auto& [address, member] : p.room->userMap())
      if (member.uid == p.uid()) return address;
    return {};
  }
  // The player enters the room and runs until its group is joined.
  MosquittoTransport* enter(RoomPlayer& p, const std::string& group) {
    p.enter(group, transports());
    EXPECT_TRUE(runUntil({&p}, [&] { return p.saw("login"); })) << p.uid();
    // Read right after the login, while the latest transport is still this player's.
    return lastTransport;
  }

  void SetUp() override { ASSERT_TRUE(broker.started()); }
};

TEST_F(BrokerRoom, MembersLogEachOtherInTapOnceAndANewcomerLearnsEveryoneByPositions) {
  RoomPlayer alice{clock, "a1", "Alice"}, bob{clock, "b2", "Bob"}, carol{clock, "c3", "Carol"};
  alice.moveTo(300, 500);
  bob.moveTo(100, 400);
  carol.moveTo(50, 50);
  // Entered without the helper, so that the count can be read before the login is confirmed: the
  // player counts itself from the start.
  alice.enter("a1", transports());
  EXPECT_EQ(alice.room->getUserCount(), 1);
  ASSERT_TRUE(runUntil({&alice}, [&] { return alice.saw("login"); }));
  EXPECT_EQ(alice.room->getUserCount(), 1);
  enter(bob, "a1");
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] {
    return alice.saw("loginFriend Bob 100,400 frame 7") && bob.saw("loginFriend Alice 300,500 frame 7");
  }));

  bob.press(120, 220);
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] { return alice.saw("tap Bob 120,220 #1"); }));
  // A few more frames: nothing arrives twice.
  runUntil({&alice, &bob}, [] { return false; }, 50ms);
  EXPECT_EQ(alice.linesStarting("tap").size(), 1u);
  // The whole list is compared, so Bob's own post coming back to him from the broker would show as
  // a second line.
  EXPECT_EQ(bob.linesStarting("tap"), std::vector<std::string>{"tap Bob 120,80 #1"});

  enter(carol, "a1");
  ASSERT_TRUE(runUntil({&alice, &bob, &carol}, [&] {
    // Carol is told 120,220, the place of Bob's tap, and not the 100,400 he started from: a
    // newcomer gets the latest position.
    return carol.saw("loginFriend Alice 300,500 frame 7") && carol.saw("loginFriend Bob 120,220 frame 7") &&
           alice.saw("loginFriend Carol 50,50 frame 7");
  }));
  EXPECT_EQ(carol.room->getUserCount(), 3);
  EXPECT_EQ(alice.room->getUserCount(), 3);

  // Carol leaves: both others see her go, with the count left.
  carol.room->dispose();
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] {
    return alice.saw("logoutFriend Carol count 2 a1") && bob.saw("logoutFriend Carol count 2 a1");
  }));
}

TEST_F(BrokerRoom, ABrokenLineLogsTheMemberOutByItsFarewellAtOnce) {
  RoomPlayer alice{clock, "a1", "Alice"}, bob{clock, "b2", "Bob"};
  enter(alice, "a1");
  MosquittoTransport* bobs = enter(bob, "a1");
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] { return alice.saw("loginFriend Bob 0,0 frame 7"); }));

  const auto cut = std::chrono::steady_clock::now();
  ::shutdown(bobs->socketForTests(), SHUT_RDWR);  // as a crash or a lost network would
  // Only Alice is run, so nothing Bob's game does can cause this line. The broker publishes the
  // farewell when it sees the connection gone.
  ASSERT_TRUE(runUntil({&alice}, [&] { return !alice.linesStarting("logoutFriend Bob").empty(); }, 1000ms));
  // The wait above allows a full second, so a late farewell fails here with its time and a missing
  // one fails there.
  EXPECT_LT(std::chrono::steady_clock::now() - cut, 100ms);
  EXPECT_EQ(alice.room->getUserCount(), 1);
  // Bob's game hears of the break and leaves the room from inside the news.
  bob.whenError = [&] { bob.room->dispose(); };
  ASSERT_TRUE(runUntil({&bob}, [&] { return bob.saw("dispose"); }));
  runUntil({&bob}, [] { return false; }, 20ms);
  // After the extra 20 ms the last entry is still the dispose, so a room that was left reports
  // nothing more.
  EXPECT_EQ(bob.journal.back(), "dispose");
  EXPECT_EQ(bob.linesStarting("error").size(), 1u);
}

TEST_F(BrokerRoom, WhatAnIntruderSendsInAnotherNameIsDroppedAndItsFirstTapOnlyLogsItIn) {
  RoomPlayer alice{clock, "a1", "Alice"}, bob{clock, "b2", "Bob"};
  enter(alice, "a1");
  enter(bob, "a1");
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] { return bob.saw("loginFriend Alice 0,0 frame 7"); }));
  const std::string root = roomTopicRoot("a1");
  const std::string aliceId = ownAddress(alice);
  // The client id is also the last part of the topics this client may write to, as the publishes
  // below show.
  RawClient intruder(broker.port(), "intruder01");
  ASSERT_TRUE(intruder.connected());
  // The extra text is pasted in before the closing brace, so it must start with a comma.
  const auto record = [](const std::string& neighborID, const std::string& uid, const std::string& extra = "") {
    return R"({"userName":"Mallory","uid":")" + uid + R"(","x":1,"y":2,"frame":1,"count":1,"neighborID":")" +
           neighborID + "\"" + extra + "}";
  };

  // The broker refuses writes under another member's id.
  EXPECT_EQ(intruder.publish(root + "/post/" + aliceId, record(aliceId, "a1", R"(,"isLogout":true)")), 0x87);
  // 0x87 is the protocol's "not authorized". An empty retained message deletes what a topic
  // retains, so accepting this one would wipe whatever is kept under Alice's member topic.
  EXPECT_EQ(intruder.publish(root + "/member/" + aliceId, "", true), 0x87);
  // The receivers drop what the broker lets through but does not fit.
  struct Case {
    std::string what, payload;
  } dropped[] = {
      {"another address than the topic's", record(aliceId, "a1", R"(,"isLogout":true)")},
      {"not JSON", "{\"userName\":"},
      {"a field of the wrong type", record("intruder01", "m9", R"(,"isDown":"yes")")},
      {"over 4 KiB", record("intruder01", "m9", ",\"pad\":\"" + std::string(4200, 'x') + "\"")},
  };
  // Reason 0 means that the broker took the message, so only the receivers can have dropped it.
  for (const Case& c : dropped) EXPECT_EQ(intruder.publish(root + "/post/intruder01", c.payload), 0) << c.what;
  // Its first acceptable record, a tap, logs it in without running the tap; a later record
  // under another player id than its first is dropped.
  EXPECT_EQ(intruder.publish(root + "/post/intruder01", record("intruder01", "m9", R"(,"isDown":true,"tapCount":5)")), 0);
  // If this were accepted as Alice's, a logoutFriend line would appear, which the loop at the end
  // rules out.
  EXPECT_EQ(intruder.publish(root + "/post/intruder01", record("intruder01", "a1", R"(,"isLogout":true)")), 0);
  EXPECT_EQ(intruder.publish(root + "/post/intruder01", record("intruder01", "m9", R"(,"isDown":true,"tapCount":6)")), 0);

  // The broker keeps the order of one client's messages on one topic, so once tap 6 has arrived,
  // all the earlier records have been dealt with.
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] { return alice.saw("tap Mallory 1,2 #6") && bob.saw("tap Mallory 1,2 #6"); }));
  for (RoomPlayer* p : {&alice, &bob}) {
    EXPECT_EQ(p->linesStarting("loginFriend Mallory"), std::vector<std::string>{"loginFriend Mallory 1,2 frame 1"});
    // This also guards the rows above: had one of the m9 records been taken as the first, tap 5
    // would have found Mallory logged in and been listed too.
    EXPECT_EQ(p->linesStarting("tap Mallory"), std::vector<std::string>{"tap Mallory 1,2 #6"});
    EXPECT_TRUE(p->linesStarting("logoutFriend").empty()) << p->uid();
  }
}

TEST_F(BrokerRoom, LeavingWithinASecondOfTheLoginPostsNoLoginLine) {
  RoomPlayer alice{clock, "a1", "Alice"}, bob{clock, "b2", "Bob"};
  enter(alice, "a1");
  enter(bob, "a1");
  ASSERT_TRUE(runUntil({&alice, &bob}, [&] { return alice.saw("loginFriend Bob 0,0 frame 7"); }));
  bob.frame(0.5);
  bob.room->dispose();
  // Brings Bob to 1.5 s after his login, past the second at which his line would be due, so a
  // timer that outlived the dispose would post it now.
  bob.frame(1.0);
  ASSERT_TRUE(runUntil({&alice}, [&] { return !alice.linesStarting("logoutFriend Bob").empty(); }));
  alice.frame(1.5);  // Alice's own line comes; none of Bob's
  ASSERT_TRUE(runUntil({&alice}, [&] { return !alice.linesStarting("chat").empty(); }));
  EXPECT_EQ(alice.linesStarting("chat b2").size(), 0u);
  EXPECT_TRUE(bob.linesStarting("chat").empty());
}

TEST_F(BrokerRoom, ARoomServiceThatRefusesOrStaysSilentIsAFailure) {
  // A listener that takes the connection and never answers it.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one, and getsockname reads it back for the
  // second case.
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // The system completes connections for a listening socket by itself, even though accept is never
  // called: the client gets through and then hears nothing.
  listen(silent, 4);
  getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
  struct Case {
    std::string what, rendezvous;
    double waitMs;
  } cases[] = {
      {"nothing listens", "127.0.0.1:" + std::to_string(rooms_broker::freeLoopbackPort()), 0},
      {"no answer in time", "127.0.0.1:" + std::to_string(ntohs(a.sin_port)), MosquittoTransport::kConnectTimeoutMs},
      {"not an address", "127.0.0.1:notaport", 0},
  };
  for (const Case& c : cases) {
    RoomPlayer p{clock, "z9", "Zed"};
    p.enter("z9", transports(c.rendezvous));
    if (c.waitMs > 0) {
      // Silence is not a failure until the time is up.
      runUntil({&p}, [] { return false; }, 30ms);
      EXPECT_FALSE(p.saw("error")) << c.what;
      // The limit is measured on the manual clock, so the test jumps to its end without really
      // waiting.
      clock.advance(c.waitMs);
    }
    ASSERT_TRUE(runUntil({&p}, [&] { return p.saw("error"); })) << c.what;
    // A failed entry leaves exactly one line, with no login before it and no second error.
    EXPECT_EQ(p.journal, std::vector<std::string>{"error"}) << c.what;
  }
  close(silent);
}

// Without a port, loopback gets 1883 and any other host 8883. Brackets around an IPv6 address are
// taken off; port 0, an empty host and an unclosed bracket give no address at all.
TEST(BrokerAddress, ReadsHostAndPortAndTellsLoopbackApart) {
  struct Case {
    std::string text;
    bool ok;
    std::string host;
    int port;
    bool loopback;
  } cases[] = {
      {"127.0.0.1:18830", true, "127.0.0.1", 18830, true},
      {"localhost", true, "localhost", 1883, true},
      {"[::1]:1884", true, "::1", 1884, true},
      {"rooms.example.com:8884", true, "rooms.example.com", 8884, false},
      {"rooms.example.com", true, "rooms.example.com", 8883, false},
      {"host:0", false, "", 0, false},
      {":1883", false, "", 0, false},
      {"[::1", false, "", 0, false},
  };
  for (const Case& c : cases) {
    const auto a = parseBrokerAddress(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    // A refused text has no value to read, so the remaining columns of its row are only fillers.
    if (!a) continue;
    EXPECT_EQ(a->host, c.host) << c.text;
    EXPECT_EQ(a->port, c.port) << c.text;
    EXPECT_EQ(a->loopback, c.loopback) << c.text;
  }
  // The group name goes into the topic as the hex of its UTF-8 bytes: "a" is 61, "1" is 31 and the
  // wide bracket is ef bc 9c. No name can therefore bring in a topic separator or wildcard.
  EXPECT_EQ(roomTopicRoot("a1＜"), "pikorin/v1/room/6131efbc9c");
}

}  // namespace
}  // namespace pikorin
