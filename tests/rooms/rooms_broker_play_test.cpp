// Two whole games on one room broker, as two windows of the game would be: they meet in a room,
// see each other's avatars and taps, and chat.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/mosquitto_transport.h"
#include "room_broker.h"
#include "rooms_fixture.h"

namespace pikorin {
namespace {

using testing::RoomsRun;
using testing::runAll;

struct OnBroker {
  rooms_broker::RoomBroker broker;
  SystemClock clock;
  SeededRandom random{99};
  PeerTransportFactory transports() {
    Settings settings;
    settings.peerRendezvous = broker.rendezvous();
    return roomServiceTransports(settings, random, clock);
  }
};

// Frames of both games, with a pause for the broker between rounds, until done() holds.
bool runUntil(RoomsRun& a, RoomsRun& b, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    a.h.frame();
    b.h.frame();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(RoomsOnBroker, TwoGamesMeetTapAndChat) {
  OnBroker service;
  ASSERT_TRUE(service.broker.started());
  RoomsRun leader(service.transports(), "ja-JP");
  RoomsRun joiner(service.transports(), "en-US");

  leader.pressTab("Multi");
  leader.pressPanel("BtnCall");
  ASSERT_TRUE(runUntil(leader, joiner, [&] { return leader.rooms().chat->visible; }));
  leader.answerDialog();
  leader.pressTab("Home");
  runAll({&leader, &joiner}, 1.2);
  joiner.h.server->setRooms(leader.h.server->rooms());
  joiner.openRoomList();
  ASSERT_EQ(joiner.listRows().size(), 1u);
  joiner.press(joiner.listRows()[0]->getChildByName("BtnOK"));
  ASSERT_TRUE(runUntil(leader, joiner, [&] {
    return leader.rooms()._P2P->userMap().size() == 2 && joiner.rooms()._P2P->userMap().size() == 2;
  }));
  joiner.answerDialog();

  const double hp = leader.root().battle._enemyHP;
  joiner.tapScreen(320, 400);
  ASSERT_TRUE(runUntil(leader, joiner, [&] { return leader.root().battle._enemyHP < hp; }));

  joiner.chatLine("hello from the second window");
  ASSERT_TRUE(runUntil(leader, joiner, [&] {
    return leader.chatLog().find("hello from the second window") != std::string::npos;
  }));
  EXPECT_EQ(leader.chatLog().find("hello"), leader.chatLog().find(">:hello") + 2);

  joiner.pressTab("Multi");
  joiner.pressPanel("BtnLeave");
  EXPECT_TRUE(runUntil(leader, joiner, [&] { return leader.rooms()._P2P->userMap().size() == 1; }));
}

}  // namespace
}  // namespace pikorin
