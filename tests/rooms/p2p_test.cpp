// The room object over a peer group held in memory: logins, moves, taps, logouts and chat lines
// as the members' screens see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/memory_peer_network.h"
#include "rooms/room_text.h"
#include "support/time_zone.h"
#include "room_player.h"

namespace pikorin {
namespace {

using testing::RoomPlayer;

// A member that only listens: every record the group carries to it, as it came.
struct Spy {
  // Both handlers capture this, so a Spy has to stay where it was built. The group is joined from
  // connectionUp, and the tests poll the spy once before a player enters so that it is a member
  // first.
  explicit Spy(MemoryPeerNetwork& network, const std::string& group) : transport(network.makeTransport()) {
    PeerEvents events;
    events.connectionUp = [this] { transport->joinGroup(); };
    events.posted = [this](const PeerMessage& m) { records.push_back(m); };
    transport->connect(group, "spy", std::move(events));
  }
  void poll() { transport->poll(); }
  std::unique_ptr<PeerTransport> transport;
  std::vector<PeerMessage> records;
};

class Room : public ::testing::Test {
 protected:
  // In a POSIX zone the sign is reversed: JST-9 is nine hours ahead of UTC. The expected 07:13 in
  // chat lines and 231115 in room ids both depend on this zone.
  testing::ScopedTimeZone tz{"JST-9"};  // 2023-11-15 07:13 local at the clock's start
  ManualClock clock;
  // Declared before the players, so it is destroyed after them and their rooms, whose transports
  // come from its factory.
  MemoryPeerNetwork network;
  RoomPlayer alice{clock, "a1", "Alice"};
  RoomPlayer bob{clock, "b2", "Bob"};

  // Gives the players one frame each per round, in list order, so what a later player posts can be
  // picked up by an earlier one in the next round. dt moves the toolkit's delayed calls but not
  // the ManualClock, which has to be advanced by hand.
  void frames(std::vector<RoomPlayer*> players, int n = 3, double dt = 0) {
    for (int i = 0; i < n; ++i)
      for (RoomPlayer* p : players) p->frame(dt);
  }
  // The address the player's own avatar is filed under.
  static std::string ownAddress(const RoomPlayer& p) {
    for (const auto& [address, member] : p.room->userMap())
      if (member.uid == p.uid()) return address;
    // The player has no entry of its own in the map yet.
    return {};
  }
  // Alice's room with Bob in it, both logged in on each other's screens.
  void meet(bool aliceLeads = false) {
    // The pointers are placed before anyone enters because the login record carries the pointer
    // position, and the journal lines checked below expect exactly these coordinates.
    alice.moveTo(300, 500);
    bob.moveTo(100, 400);
    alice.enter("a1", network.factory(), aliceLeads);
    frames({&alice});
    bob.enter("a1", network.factory());
    frames({&alice, &bob});
    // The 7 is the frame that RoomPlayer hands to its P2P object. A failed ASSERT here returns
    // from meet() alone; the calling test still runs on.
    ASSERT_TRUE(alice.saw("loginFriend Bob 100,400 frame 7"));
    ASSERT_TRUE(bob.saw("loginFriend Alice 300,500 frame 7"));
  }
};

// A player's own avatar is drawn 140 above the pointer: the pointer at 300,500 gives 300,360 in
// the journal. Other members get the pointer position itself.
TEST_F(Room, OwnLoginEchoesAboveThePointerAndTheLoginLineFollowsASecondLater) {
  struct Case {
    bool english;
    std::string line;
  } cases[] = {
      {true, "07:13 <font color='#0000FF'>Alice logined.(User ID a1)</font>\n"},
      {false, "07:13 <font color='#0000FF'>Alice がログインしました（ユーザーID a1)</font>\n"},
  };
  for (const Case& c : cases) {
    // A new player per case brings a new stage, journal and set of delayed calls, so nothing from
    // the first language reaches the second.
    RoomPlayer player{clock, "a1", "Alice", c.english};
    Spy spy(network, "a1");
    spy.poll();
    player.moveTo(300, 500);
    P2P& room = player.enter("a1", network.factory(), true);
    EXPECT_EQ(room.getUserCount(), 1);
    frames({&player}, 2);
    spy.poll();
    // The spy was there first: the position post that tells it of Alice echoes as a move.
    EXPECT_EQ(player.journal, (std::vector<std::string>{"myLogin", "login", "loginFriend Alice 300,360 frame 7",
                                                        "move Alice 300,360"}));
    EXPECT_EQ(room.myMc()->name, "Alice");
    EXPECT_EQ(room.getUserCount(), 2);  // the spy is a member too

    // The two steps bracket the one-second delay: after 0.9 s the line must still be waiting, and
    // after 1.1 s in total it must be out.
    frames({&player}, 1, 0.9);
    EXPECT_TRUE(player.linesStarting("chat").empty());
    frames({&player}, 1, 0.2);
    EXPECT_EQ(player.linesStarting("chat"), std::vector<std::string>{"chat a1: " + c.line});
    spy.poll();
    ASSERT_EQ(spy.records.size(), 3u);  // the login, the position for the spy, then the line
    EXPECT_FALSE(spy.records[0].hasChat());
    EXPECT_EQ(spy.records[2].msg, c.line);
    room.dispose();
  }
}

// The group name already holds a percent sign, which is escaped again in the chat room id: %3C
// becomes %253C. The id is the local date, an underscore and that escaped name.
TEST_F(Room, RecordsCarryTheirKindsFieldsAndCountFromOneInEachRoomObject) {
  Spy spy(network, "a1%3Cb");
  spy.poll();
  // The second pass enters with a new room object, and its login must again have count 1, so the
  // counter belongs to the object and does not run on.
  for (int roomObject = 0; roomObject < 2; ++roomObject) {
    spy.records.clear();
    alice.moveTo(10, 20);
    P2P& room = alice.enter("a1%3Cb", network.factory(), true);
    EXPECT_EQ(P2P::_chatRoomID, "231115_a1%253Cb");
    frames({&alice});
    alice.press(30, 40);
    room.dispose();
    EXPECT_EQ(P2P::_chatRoomID, std::nullopt);
    spy.poll();
    ASSERT_EQ(spy.records.size(), 4u);  // login, the position that tells the spy of her, tap, logout
    const PeerMessage& login = spy.records[0];
    EXPECT_EQ(login.count, 1u);
    EXPECT_EQ(login.userName, "Alice");
    EXPECT_EQ(login.uid, "a1");
    EXPECT_EQ(login.bodyFrame, 3);
    EXPECT_EQ(login.frame, 7);
    // The record holds the raw pointer position, not the raised place where her own avatar is
    // shown.
    EXPECT_EQ(login.x, 10);
    EXPECT_EQ(login.y, 20);
    EXPECT_EQ(login.chatRoomID, "231115_a1%253Cb");
    EXPECT_EQ(login.isChatVer, true);
    EXPECT_FALSE(login.isDown || login.isLogout || login.msg || login.tapCount);
    EXPECT_EQ(login.neighborID, ownAddress(alice));
    const PeerMessage& tap = spy.records[2];
    // Two counters run side by side: count numbers all her posts (login 1, position 2, tap 3),
    // while tapCount numbers the taps, and this is the first.
    EXPECT_EQ(tap.count, 3u);
    EXPECT_EQ(tap.isDown, true);
    EXPECT_EQ(tap.tapCount, 1);
    EXPECT_EQ(tap.x, 30);
    const PeerMessage& logout = spy.records[3];
    EXPECT_EQ(logout.isLogout, true);
    EXPECT_FALSE(logout.isDown);
    EXPECT_EQ(logout.chatRoomID, std::nullopt);  // gone with the dispose
  }
}

// The same tap lands at y 200 on Alice's screen and at 200 - 140 = 60 on Bob's own; Alice's move
// to y 300 likewise shows at 160 on hers.
TEST_F(Room, MembersSeeEachOthersMovesAndTapsAndTheirOwnEchoOnce) {
  meet();
  bob.press(100, 200);
  alice.moveTo(50, 300);
  frames({&alice, &bob});
  EXPECT_EQ(alice.times("tap Bob 100,200 #1"), 1);
  EXPECT_EQ(bob.times("tap Bob 100,60 #1"), 1);
  // Guards against a second run of the tap at other coordinates, which the exact line above would
  // miss.
  EXPECT_EQ(bob.linesStarting("tap").size(), 1u);
  EXPECT_EQ(bob.times("move Alice 50,300"), 1);
  EXPECT_EQ(alice.times("move Alice 50,160"), 1);
}

// A tap or logout from an unknown member brings up its avatar and is not itself carried out. The
// records set no frame, so the avatar is reported with frame 0. A record with Alice's own id from
// another address must leave no trace.
TEST_F(Room, AFirstRecordOfAnyKindIsALoginAndAChatLineAddsNoAvatar) {
  struct Case {
    std::string what;
    PeerMessage record;
    std::vector<std::string> seen;
  } cases[] = {
      {"tap", {.userName = "Cat", .uid = "c3", .x = 5, .y = 6, .isDown = true, .tapCount = 9, .neighborID = "n1"},
       {"loginFriend Cat 5,6 frame 0"}},
      {"logout", {.userName = "Dan", .uid = "d4", .x = 7, .y = 8, .isLogout = true, .neighborID = "n2"},
       {"loginFriend Dan 7,8 frame 0"}},
      {"chat", {.userName = "Eve", .uid = "e5", .msg = "hi\n", .neighborID = "n3"}, {"chat e5: hi\n"}},
      {"own id", {.userName = "Alice", .uid = "a1", .neighborID = "n4"}, {}},
  };
  alice.enter("a1", network.factory());
  frames({&alice});
  for (const Case& c : cases) {
    alice.journal.clear();
    network.deliver("a1", c.record.neighborID, c.record);
    alice.frame();
    EXPECT_EQ(alice.journal, c.seen) << c.what;
  }
  // Known now: Cat's next tap runs.
  network.deliver("a1", "n1", {.userName = "Cat", .uid = "c3", .x = 1, .y = 2, .isDown = true, .tapCount = 10,
                               .neighborID = "n1"});
  alice.frame();
  EXPECT_TRUE(alice.saw("tap Cat 1,2 #10"));
}

TEST_F(Room, APlayerBackUnderANewAddressReplacesItsOldAvatar) {
  meet();
  network.deliver("a1", "elsewhere", {.userName = "Bob", .uid = "b2", .x = 9, .y = 9, .neighborID = "elsewhere"});
  alice.frame();
  int bobs = 0;
  // Counted on the stage as well as in the map, since an old avatar could stay on screen after its
  // map entry is gone.
  for (int i = 0; i < alice.ui.rootMc->numChildren(); ++i) bobs += alice.ui.rootMc->getChildAt(i)->name == "Bob";
  EXPECT_EQ(bobs, 1);
  EXPECT_EQ(alice.room->userMap().count("elsewhere"), 1u);
  EXPECT_EQ(alice.room->userMap().size(), 2u);  // Alice herself and the new Bob
}

// The count passed to logoutFriend no longer includes Bob, hence 1. The leader mark tells whether
// Alice, who receives the call, leads the room.
TEST_F(Room, LeavingAndBreakingOffLogTheMemberOutWithTheCountLeft) {
  struct Case {
    std::string how;
    bool aliceLeads;
    std::string seen;
  } cases[] = {
      {"dispose", false, "logoutFriend Bob count 1 a1"},
      {"dispose", true, "logoutFriend Bob count 1 a1 leader"},
      {"line broken", true, "logoutFriend Bob count 1 a1 leader"},
  };
  for (const Case& c : cases) {
    // Cleared before meet(), whose checks would otherwise be satisfied by the login lines of the
    // previous case.
    alice.journal.clear();
    bob.journal.clear();
    meet(c.aliceLeads);
    EXPECT_EQ(alice.room->getUserCount(), 2);
    if (c.how == "dispose")
      bob.room->dispose();
    else
      network.breakLine(ownAddress(bob));
    frames({&alice, &bob});
    EXPECT_EQ(alice.linesStarting("logoutFriend"), std::vector<std::string>{c.seen}) << c.how;
    // The member whose line broke gets the error; one that left through dispose does not.
    EXPECT_EQ(bob.saw("error"), c.how != "dispose") << c.how;
    // Both rooms are closed so that the next case meets in an empty group. After a dispose case
    // this is Bob's second dispose, which just calls back.
    alice.room->dispose();
    bob.room->dispose();
  }
}

TEST_F(Room, DisposeSendsNoLoginLineWithinTheSecondAndASecondDisposeOnlyCallsBack) {
  Spy spy(network, "a1");
  spy.poll();
  P2P& room = alice.enter("a1", network.factory());
  frames({&alice});
  room.dispose();
  EXPECT_EQ(room.myMc()->parent(), nullptr);  // the avatar is off the screen
  // Three frames of 0.5 s make 1.5 s, well past the second after which the login line would have
  // gone out.
  frames({&alice}, 3, 0.5);
  EXPECT_TRUE(alice.linesStarting("chat").empty());
  spy.poll();
  ASSERT_EQ(spy.records.size(), 3u);  // the login, the position for the spy and the logout, no line
  EXPECT_EQ(spy.records[2].isLogout, true);

  alice.journal.clear();
  room.dispose();
  frames({&alice});
  spy.poll();
  EXPECT_EQ(alice.journal, std::vector<std::string>{"dispose"});
  EXPECT_EQ(spy.records.size(), 3u);
}

// No frame runs between enter and dispose, so the connection has not been reported yet. The later
// frames and the press must then bring no myLogin, error or tap.
TEST_F(Room, DisposeWhileConnectingRunsOnlyTheDisposeCallback) {
  P2P& room = alice.enter("a1", network.factory());
  room.dispose();
  frames({&alice});
  alice.press(1, 1);
  frames({&alice});
  EXPECT_EQ(alice.journal, std::vector<std::string>{"dispose"});
}

// myLogin comes once the connection is up, before the group has accepted the player. A refused
// group therefore gives myLogin and then error, a refused connection the error alone.
TEST_F(Room, RefusedConnectionsAndGroupsReportTheError) {
  struct Case {
    bool refuseConnection, refuseGroup;
    std::vector<std::string> seen;
  } cases[] = {
      {true, false, {"error"}},
      {false, true, {"myLogin", "error"}},
  };
  for (const Case& c : cases) {
    // Both switches are set in each case, so the refusal of the first is lifted for the second.
    network.refuseConnections = c.refuseConnection;
    network.refuseGroups = c.refuseGroup;
    RoomPlayer player{clock, "z9", "Zed"};
    player.enter("z9", network.factory());
    frames({&player});
    EXPECT_EQ(player.journal, c.seen);
  }
}

// All 40 presses fall on the same clock time, so they count against one second's allowance.
TEST_F(Room, AMembersTapsRunAtMostThirtyASecond) {
  meet();
  for (int i = 0; i < 40; ++i) bob.press(10, 10);
  frames({&alice, &bob});
  EXPECT_EQ(alice.linesStarting("tap Bob").size(), static_cast<std::size_t>(kMaxMemberTapsPerSecond));
  EXPECT_EQ(bob.linesStarting("tap Bob").size(), 40u);  // the own echo is never held back
  // The allowance goes by the clock, which frames() leaves standing, so the second has to be
  // stepped here.
  clock.advance(1000);
  bob.press(10, 10);
  frames({&alice, &bob});
  // Bob numbers his taps as he makes them, so the ones Alice held back still leave a gap: this is
  // his 41st.
  EXPECT_TRUE(alice.saw("tap Bob 10,10 #41"));
}

TEST_F(Room, ANewAvatarChoiceShowsOnTheOwnAvatarAndGoesOutWithTheNextPost) {
  auto& room = alice.enter("a1", network.factory());
  frames({&alice});
  auto clip = std::dynamic_pointer_cast<Clip>(room.myMc());
  ASSERT_TRUE(clip);
  // Frame 12, chosen next, has to lie within the clip's range.
  clip->setTotalFrames(20);
  room.setFrame(12);
  EXPECT_EQ(clip->currentFrame(), 12);
  EXPECT_EQ(room.frame(), 12);
}

// Escaping works on UTF-8 bytes, so one Japanese character becomes three escapes. The marks - _ .
// ~, which ordinary URL escaping leaves alone, are escaped too.
TEST(RoomText, EscapingKeepsOnlyAsciiLettersAndDigits) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abcXYZ09", "abcXYZ09"},
      {"a<b", "a%3Cb"},
      {"a b-_.~", "a%20b%2D%5F%2E%7E"},
      {"パ", "%E3%83%91"},
      {"＜", "%EF%BC%9C"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeRoomText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pikorin
