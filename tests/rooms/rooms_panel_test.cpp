// The rooms panel against the loopback server: creating open and locked rooms, the room list and
// its rows, joining with and without a password, the count reports, closing and leaving, and a
// room that cannot connect.
#include <gtest/gtest.h>

#include "rooms/memory_peer_network.h"
#include "rooms/room_text.h"
#include "rooms_fixture.h"

namespace pikorin {
namespace {

using testing::RoomsRun;
using testing::runAll;

// These paths pick entries out of a run's request log; kCreate also names the script whose reply a
// test replaces.
constexpr const char* kCreate = "api/P2P/createP2pRoom.php";
constexpr const char* kUpdate = "api/P2P/updateP2pRoom.php";
constexpr const char* kRemove = "api/P2P/removeP2pRoom.php";

// The defaulted comparison checks all six visibilities at once, so a button left showing by
// mistake fails a test as surely as a missing one.
struct PanelButtons {
  bool enter, call, call2, remove, leave, header;
  bool operator==(const PanelButtons&) const = default;
};
// The values are matched to the fields by position. Two swapped bools would still compile, so a
// new button must take the same place here, in the struct and in each written-out expectation.
PanelButtons shownButtons(RoomsRun& p) {
  return {p.panel("BtnEnter")->visible,  p.panel("BtnCall")->visible,  p.panel("BtnCall2")->visible,
          p.panel("BtnRemove")->visible, p.panel("BtnLeave")->visible, p.panel("header_txt")->visible};
}
// Outside a room the player can enter or create one. A creator sees BtnRemove alone, and a joiner
// sees BtnLeave with the header.
constexpr PanelButtons kOutside{true, true, true, false, false, false};

TEST(RoomsPanel, CreatesAnOpenRoomRegistersItAndClosesIt) {
  struct Case {
    const char* language;
    const char* created;  // the dialog, as shown
  };
  const Case cases[] = {
      {"en-US", "Created\n\"{name}'s room!\"\n"},
      {"ja-JP", "{name}の部屋\nを生成しました！\n友達を招待できます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    MemoryPeerNetwork network;
    RoomsRun p(network.factory(), c.language);
    p.pressTab("Multi");
    EXPECT_TRUE(p.rooms().multi->visible);
    EXPECT_EQ(shownButtons(p), kOutside);
    EXPECT_EQ(p.panel("title_txt")->visible, true);

    p.pressPanel("BtnCall");
    // The player's name is not fixed by the test, so the expected dialog is completed with the
    // name held in the save.
    std::string created = c.created;
    const std::string name = p.root().save.loadLocal("userName").toText();
    // The 6 is the length of "{name}". Each language row must contain that mark, or find gives
    // npos and replace throws.
    created.replace(created.find("{name}"), 6, name);
    EXPECT_EQ(p.topDialog(), created);
    EXPECT_TRUE(p.rooms()._isMultiPlay);
    EXPECT_NE(as<TextField>(p.panel("roomName_txt"))->text().find(name), std::string::npos);
    EXPECT_EQ(shownButtons(p), (PanelButtons{false, false, false, true, false, false}));
    // The create request follows the connection by a second.
    EXPECT_TRUE(p.requestsTo(kCreate).empty());
    // The wait passes the one-second delay with a little to spare; the check before it shows that
    // nothing was sent early.
    p.run(1.1);
    ASSERT_EQ(p.requestsTo(kCreate).size(), 1u);
    const auto create = p.requestsTo(kCreate)[0];
    EXPECT_EQ(create.formField("avatar"), "1");
    EXPECT_EQ(create.formField("userCount"), "1");
    EXPECT_EQ(create.formField("isAvatarBody"), "true");
    // An open room is registered with an empty password, the same mark that makes a list row show
    // no lock.
    EXPECT_EQ(create.formField("password"), "");
    ASSERT_EQ(p.h.server->rooms().size(), 1u);
    EXPECT_EQ(p.h.server->rooms()[0].uid, p.uid());

    p.answerDialog();
    p.pressPanel("BtnRemove");
    EXPECT_FALSE(p.rooms()._isMultiPlay);
    EXPECT_EQ(shownButtons(p), kOutside);
    EXPECT_EQ(as<TextField>(p.panel("roomName_txt"))->text(), "");
    EXPECT_FALSE(p.rooms().chat->visible);
    // The removal is already in the log here, with no further run of the clock after the press,
    // unlike the delayed create request.
    EXPECT_EQ(p.requestsTo(kRemove).size(), 1u);
    EXPECT_TRUE(p.h.server->rooms().empty());
  }
}

// An iPhone in the background loses its connections: its room closes a minute after the game was
// left, unless the player comes back first. The desktop keeps its room.
TEST(RoomsPanel, ARoomLeftInTheBackgroundOfAnIPhoneClosesAfterAMinute) {
  struct Case {
    const char* platform;
    double awaySeconds;
    bool kept;
  };
  // The first two rows stand one second either side of the minute. The third stays away twice as
  // long on another platform and keeps its room.
  const Case cases[] = {{"IOS 17.2", 59, true}, {"IOS 17.2", 61, false}, {"LNX 6.1", 120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " away " + std::to_string(c.awaySeconds));
    MemoryPeerNetwork network;
    RoomsRun p(network.factory(), "en-US", DeviceInfo{c.platform, "Maker", "OS", {}});
    p.pressTab("Multi");
    p.pressPanel("BtnCall");
    p.answerDialog();
    ASSERT_TRUE(p.rooms()._isMultiPlay);

    p.root().Deactivate();
    p.run(c.awaySeconds);
    p.root().Activate();
    // In the 59-second row a countdown that survived the return would end one second into this
    // run, so 70 seconds is long enough to expose it.
    p.run(70);  // a return cancels the close for good
    EXPECT_EQ(p.rooms()._isMultiPlay, c.kept);
  }
}

TEST(RoomsPanel, LockedRoomPasswordIsCheckedAndCleaned) {
  // Each row sets either refusal or stored and leaves the other null; the loop branches on
  // refusal.
  struct Case {
    const char* typed;
    const char* refusal;  // the dialog that sends the player back to the password; none: created
    const char* stored;
  };
  // Three spaces clean down to nothing and are refused, and 21 characters are one too many while
  // 20 pass. "a <b" loses its space and gets a full-width sign, giving "a＜b".
  const Case cases[] = {
      {"   ", "Password is incorrect", nullptr},
      {"123456789012345678901", "Please input within 20 characters.", nullptr},
      {"a <b", nullptr, "a＜b"},
      {"12345678901234567890", nullptr, "12345678901234567890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MemoryPeerNetwork network;
    RoomsRun p(network.factory());
    p.pressTab("Multi");
    p.pressPanel("BtnCall2");
    EXPECT_EQ(p.topDialog(), "Please set password.");
    p.answerInput(c.typed);
    if (c.refusal) {
      EXPECT_EQ(p.topDialog(), c.refusal);
      EXPECT_FALSE(p.rooms()._isMultiPlay);
      p.answerDialog();
      EXPECT_EQ(p.topDialog(), "Please set password.");
      // Leaving the row here also keeps its null stored value away from the string checks below.
      continue;
    }
    p.answerDialog();
    p.run(1.1);
    // The peer group is named by the creator's uid followed directly by the escaped password, so a
    // player with another password would arrive at another group name.
    EXPECT_EQ(P2P::_groupName, p.uid() + escapeRoomText(c.stored));
    ASSERT_EQ(p.h.server->rooms().size(), 1u);
    // The server's list holds the cleaned password without the escaping used in the group name.
    EXPECT_EQ(p.h.server->rooms()[0].password, c.stored);
  }
}

TEST(RoomsPanel, CreateFailuresLeaveTheRoomOpen) {
  struct Case {
    const char* reply;
    int status;
    const char* dialog;
  };
  // A status of 200 is not enough for success: "OK" with a line break after it is treated like
  // "NG". A status of 500 gives the network message instead.
  const Case cases[] = {
      {"OK\n", 200, "Room is can not generate..\n(May be server is busy.)"},
      {"NG", 200, "Room is can not generate..\n(May be server is busy.)"},
      {"", 500, "Network Error!\nplease access later."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    MemoryPeerNetwork network;
    RoomsRun p(network.factory());
    // The reply has to be in place before the room is created, since the request goes out by
    // itself a second later.
    p.h.server->scriptReply(kCreate, {.status = c.status, .body = c.reply});
    p.pressTab("Multi");
    p.pressPanel("BtnCall");
    p.answerDialog();
    p.run(1.1);
    EXPECT_EQ(p.topDialog(), c.dialog);
    // Registration and the peer connection are separate: the room stays up though the list never
    // took it, and BtnRemove remains so that the player can close it.
    EXPECT_TRUE(p.rooms()._isMultiPlay);
    EXPECT_TRUE(p.panel("BtnRemove")->visible);
  }
}

TEST(RoomsPanel, TheListSkipsTheOwnRoomAndReadsEachLine) {
  MemoryPeerNetwork network;
  RoomsRun p(network.factory());
  // The tab-separated fields are uid, name, character frame, player count, body look and password,
  // then one this test does not check. The line for u3 therefore reads "Locked's room 1/5" with
  // frame 6, body 2 and a lock.
  p.listOnServer(p.uid() + "\tMe\t3\t1\t1\t\t0\n" +
                 "u1\tOpen<b>\t4\t2\t5\t\n"           // six fields: open, whatever the fifth says
                 "u2\tOld\t5\t3\n"                     // four fields: body look 1
                 "  \n"
                 "u3\tLocked\t6\t1\t2\tpw\t170000\n"
                 "u4\tFull\t7\t5\t1\t\t170000\n");
  p.openRoomList();
  // The at(0) throws when no request was logged, where plain indexing would be undefined.
  EXPECT_EQ(p.requestsTo("api/P2P/loadP2pRoom.php").at(0).formField("isSupportLock"), "true");
  const auto rows = p.listRows();
  // Six lines go in; the own room and the blank line drop out. The loop below indexes expected by
  // row, so a different count must stop the test here.
  ASSERT_EQ(rows.size(), 4u);
  struct Row {
    const char* text;
    bool lock;
    int frame;
    int body;
  };
  // The rows keep the server's order, and the "<b>" in a name is shown as plain text.
  const Row expected[] = {
      {"Open<b>'s room 2/5", false, 4, 5},
      {"Old's room 3/5", false, 5, 1},
      {"Locked's room 1/5", true, 6, 2},
      {"Full's room 5/5", false, 7, 1},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(rows[i]->child<TextField>("_txt")->text(), expected[i].text);
    EXPECT_FALSE(rows[i]->getChildByName("_txt3")->visible);
    auto lock = rows[i]->child<Clip>("BtnOK")->getChildByName("Lock");
    // The lock clip exists on open rooms too; what differs is whether it is visible.
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->visible, expected[i].lock);
    auto art = rows[i]->child<Clip>("Chara");
    EXPECT_EQ(art->currentFrame(), expected[i].frame);
    // Only the characters with looks have a body to show it.
    if (auto body = art->child<Clip>("Body")) {
      EXPECT_EQ(body->currentFrame(), expected[i].body);
    }
  }
  EXPECT_EQ(p.panel("BtnEnter")->visible, true);

  // A full room refuses entry; the list stays.
  p.press(rows[3]->getChildByName("BtnOK"));
  EXPECT_EQ(p.topDialog(), "Room is full!");
  EXPECT_FALSE(p.rooms()._isMultiPlay);
}

TEST(RoomsPanel, AnEmptyOrFailedListSaysSo) {
  struct Case {
    const char* reply;
    int status;
    const char* dialog;
  };
  // A reply made of blank lines counts as an empty list, just like no reply text at all. A failed
  // request has its own message.
  const Case cases[] = {
      {"", 200, "Room is not exist now."},
      {"\n \n", 200, "Room is not exist now."},
      {"", 500, "Network Error!\nplease access later."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    MemoryPeerNetwork network;
    RoomsRun p(network.factory());
    p.h.server->scriptReply("api/P2P/loadP2pRoom.php", {.status = c.status, .body = c.reply});
    p.openRoomList();
    EXPECT_EQ(p.topDialog(), c.dialog);
    EXPECT_TRUE(p.listRows().empty());
    EXPECT_EQ(shownButtons(p), kOutside);
  }
}

// Two games meet in a locked room: the joiner types the password as the creator did, each sees
// the other's avatar, taps travel both ways, and the leader reports the count when the joiner goes.
TEST(RoomsPanel, AJoinerEntersALockedRoomTapsAndLeaves) {
  // Both games get their transports from this one network, which is how they meet. It is declared
  // first, so it is destroyed after both runs.
  MemoryPeerNetwork network;
  RoomsRun leader(network.factory());
  RoomsRun joiner(network.factory());
  leader.pressTab("Multi");
  leader.pressPanel("BtnCall2");
  leader.answerInput("a<b");
  leader.answerDialog();
  // The leader goes back to the battle while the room stays open, so that the joiner's tap later
  // has an enemy to hit.
  leader.pressTab("Home");
  runAll({&leader, &joiner}, 1.2);
  ASSERT_EQ(leader.h.server->rooms().size(), 1u);
  // Each run has its own server, so the room registered with the leader's must be copied before
  // the joiner can list it.
  joiner.h.server->setRooms(leader.h.server->rooms());

  joiner.openRoomList();
  ASSERT_EQ(joiner.listRows().size(), 1u);
  joiner.press(joiner.listRows()[0]->getChildByName("BtnOK"));
  EXPECT_EQ(joiner.topDialog(), "Please enter room password.");
  // This differs from the leader's password even after cleaning, so entry is refused and the list
  // stays for a second try.
  joiner.answerInput("a>b");
  EXPECT_EQ(joiner.topDialog(), "Password is incorrect");
  EXPECT_FALSE(joiner.rooms()._isMultiPlay);
  joiner.answerDialog();

  joiner.press(joiner.listRows()[0]->getChildByName("BtnOK"));
  // Cleaning removes the spaces and widens the sign, so this ends as the same "a＜b" that the
  // leader's "a<b" became.
  joiner.answerInput("a < b");
  EXPECT_TRUE(joiner.listRows().empty());
  runAll({&leader, &joiner}, 0.5);
  const std::string leaderName = leader.root().save.loadLocal("userName").toText();
  EXPECT_EQ(joiner.topDialog(), "You ente " + leaderName + "'s room!\nLet's look room owner's phone and atk tap!");
  EXPECT_EQ(shownButtons(joiner), (PanelButtons{false, false, false, false, true, true}));
  EXPECT_EQ(as<TextField>(joiner.panel("header_txt"))->text(), "Now Multiplaying");
  // A user map counts the player's own entry, so two players give 2 on both sides.
  ASSERT_EQ(leader.rooms()._P2P->userMap().size(), 2u);
  ASSERT_EQ(joiner.rooms()._P2P->userMap().size(), 2u);
  // The joiner's report is delayed like the create request, so the clock must move again before
  // the log is read.
  runAll({&leader, &joiner}, 1.1);
  const auto joined = joiner.requestsTo(kUpdate);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].formField("groupName"), leader.uid());
  EXPECT_EQ(joined[0].formField("isLogin"), "true");
  EXPECT_EQ(joined[0].formField("userCount"), "2");

  // The joiner's tap: the leader's battle shows, so its enemy takes one tap attack; the joiner's
  // avatar on the leader's screen carries the count.
  const double hp = leader.root().battle._enemyHP;
  // The greeting dialog is closed first so that the tap reaches the screen beneath it.
  joiner.answerDialog();
  joiner.tapScreen(300, 500);
  runAll({&leader, &joiner}, 0.3);
  EXPECT_LT(leader.root().battle._enemyHP, hp);
  // The map is keyed by address, so the joiner is found by uid. Holding the clip here keeps it
  // alive after the joiner leaves, when its parent is checked.
  std::shared_ptr<Clip> joinerOnLeader;
  for (const auto& [address, member] : leader.rooms()._P2P->userMap())
    if (member.uid == joiner.uid()) joinerOnLeader = as<Clip>(member.m);
  ASSERT_TRUE(joinerOnLeader);
  EXPECT_EQ(joinerOnLeader->child<Clip>("count_txt")->child<TextField>("_txt")->text(), "1 tap");
  EXPECT_DOUBLE_EQ(joinerOnLeader->scaleX, 0.5);
  EXPECT_FALSE(joinerOnLeader->mouseEnabled);
  // Another screen opens: the avatars stay above it.
  leader.pressTab("Multi");
  // Later children are drawn over earlier ones, so a higher index means nearer the top; the chat
  // must stay last.
  const auto& top = leader.root().ui.rootMc->children();
  EXPECT_GT(leader.root().ui.rootMc->getChildIndex(joinerOnLeader.get()),
            leader.root().ui.rootMc->getChildIndex(leader.rooms().multi.get()));
  EXPECT_EQ(top.back(), leader.rooms().chat);

  joiner.pressTab("Multi");
  joiner.pressPanel("BtnLeave");
  EXPECT_EQ(shownButtons(joiner), kOutside);
  runAll({&leader, &joiner}, 1.2);
  EXPECT_EQ(leader.rooms()._P2P->userMap().size(), 1u);
  EXPECT_FALSE(joinerOnLeader->parent());
  const auto reports = leader.requestsTo(kUpdate);
  // One update in the leader's whole log means that the leader did not report the join, which the
  // joiner had already done.
  ASSERT_EQ(reports.size(), 1u);
  // The leader reports under the full group name with the escaped password, whereas the joiner's
  // report above carried the leader's uid alone.
  EXPECT_EQ(reports[0].formField("groupName"), leader.uid() + escapeRoomText("a＜b"));
  EXPECT_EQ(reports[0].formField("isLogin"), "false");
  // The count is taken after the departure, so just the leader is left.
  EXPECT_EQ(reports[0].formField("userCount"), "1");
}

// A room that cannot reach the service, or loses it: the network error, and the panel is back
// outside instead of stuck; a leader whose room was registered takes it off the list.
TEST(RoomsPanel, ARoomThatFailsIsClosed) {
  // A row with both flags false is the refused connection; removes is the number of removal
  // requests expected.
  struct Case {
    const char* name;
    bool noService;
    bool breakAfterCreate;
    std::size_t removes;
  };
  const Case cases[] = {
      {"no service", true, false, 0},
      {"refused", false, false, 0},
      {"line broken", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPeerNetwork network;
    network.refuseConnections = !c.noService && !c.breakAfterCreate;
    // An empty factory stands for a device with no peer service at all.
    RoomsRun p(c.noService ? PeerTransportFactory{} : network.factory());
    p.pressTab("Multi");
    p.pressPanel("BtnCall");
    if (c.breakAfterCreate) {
      // The created dialog must be gone and the registration sent before the line breaks, or the
      // last checks would read the wrong dialog and find no room to remove.
      p.answerDialog();
      p.run(1.1);
      // The leader is alone in the room, so the first entry of the map is its own address.
      network.breakLine(p.rooms()._P2P->userMap().begin()->first);
      p.run(0.1);
    }
    EXPECT_EQ(p.topDialog(), "Network Error!\nplease access later.");
    EXPECT_FALSE(p.rooms()._isMultiPlay);
    EXPECT_EQ(shownButtons(p), kOutside);
    EXPECT_EQ(p.requestsTo(kRemove).size(), c.removes);
  }
}

}  // namespace
}  // namespace pikorin
