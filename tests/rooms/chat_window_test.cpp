// The chat window of a room: the intro of the first room, lines newest first, what a typed line
// and a received line may carry, the log's limit, the login lines, minimising and scrolling.
#include <gtest/gtest.h>

#include "rooms/chat_text.h"
#include "rooms/memory_peer_network.h"
#include "rooms_fixture.h"

namespace pikorin {
namespace {

using testing::RoomsRun;
using testing::runAll;

constexpr const char* kChatLogPath = "api/chat/chat_manager.php";
constexpr const char* kIntroStart = "<font color='#444444' size='17'>You can drag chat window anywhere.";

// The leader's open room with a joiner in it, both chat windows up.
struct TwoInARoom {
  MemoryPeerNetwork network;
  RoomsRun leader{network.factory()};
  RoomsRun joiner{network.factory()};
  TwoInARoom() {
    leader.pressTab("Multi");
    leader.pressPanel("BtnCall");
    leader.answerDialog();
    runAll({&leader, &joiner}, 1.2);
    joiner.listOnServer(leader.uid() + "\tLeader\t3\t1\t1\t\t0\n");
    joiner.openRoomList();
    joiner.press(joiner.listRows().at(0)->getChildByName("BtnOK"));
    runAll({&leader, &joiner}, 1.5);
    joiner.answerDialog();
  }
};

TEST(ChatWindow, LinesGoNewestFirstAsTextToTheOthersAndTheServer) {
  TwoInARoom room;
  RoomsRun& leader = room.leader;
  RoomsRun& joiner = room.joiner;
  ASSERT_TRUE(leader.rooms().chat->visible);
  ASSERT_TRUE(joiner.rooms().chat->visible);
  // Both login lines, the joiner's own first; the intro stays last.
  const std::string joinerName = joiner.root().save.loadLocal("userName").toText();
  EXPECT_EQ(joiner.chatLog().rfind(kIntroStart), joiner.chatLog().find("<font color='#444444'"));
  EXPECT_NE(joiner.chatLog().find(joinerName + " logined.(User ID " + joiner.uid() + ")"), std::string::npos);
  EXPECT_NE(leader.chatLog().find(joinerName + " logined."), std::string::npos);

  joiner.chatLine("  <font size='99'>x&y  ");
  runAll({&leader, &joiner}, 0.3);
  const std::string typed = "<font color='#008800'>" + joinerName + "</font>:＜font size='99'＞x＆y\n";
  EXPECT_EQ(joiner.chatLog().substr(6, typed.size()), typed);
  EXPECT_EQ(leader.chatLog().substr(6, typed.size()), typed);
  EXPECT_EQ(as<TextField>(joiner.chatPart("input_txt"))->text(), "");
  // Only the typed line reaches the server's log, under the joiner's chat room.
  const auto sent = joiner.requestsTo(kChatLogPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("msg"), joiner.chatLog().substr(0, 6 + typed.size()));
  EXPECT_EQ(sent[0].formField("roomID"), P2P::_chatRoomID.value_or("none"));
  EXPECT_TRUE(leader.requestsTo(kChatLogPath).empty());

  // A blank line sends nothing.
  joiner.chatLine("   ");
  EXPECT_EQ(joiner.requestsTo(kChatLogPath).size(), 1u);

  // A received line keeps its markup, with its sizes brought within the chat's.
  PeerMessage line;
  line.userName = "x";
  line.uid = "x";
  line.msg = "<font size='99' color='#FF0000'><b>big</b></font><br>\n";
  room.network.deliver(P2P::_groupName, "intruder", line);
  runAll({&leader}, 0.1);
  EXPECT_EQ(leader.chatLog().rfind("<font size='40' color='#FF0000'><b>big</b></font><br>\n", 0), 0u);
  const auto& shown = leader.rooms().chat->child<TextField>("log_txt")->lines();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].runs.at(0).style.size, 40);
}

TEST(ChatWindow, TheIntroComesOnlyWithTheFirstRoom) {
  MemoryPeerNetwork network;
  RoomsRun p(network.factory());
  for (int room = 0; room < 2; ++room) {
    SCOPED_TRACE(room);
    p.pressTab("Multi");
    p.pressPanel("BtnCall");
    p.answerDialog();
    p.run(1.5);
    EXPECT_EQ(p.chatLog().find(kIntroStart) != std::string::npos, room == 0);
    EXPECT_NE(p.chatLog().find(" logined."), std::string::npos);
    p.pressPanel("BtnRemove");
    EXPECT_FALSE(p.rooms().chat->visible);
    EXPECT_EQ(p.rooms()._chat_log, "");
  }
}

TEST(ChatWindow, MinimisesRestoresAndScrollsByLine) {
  MemoryPeerNetwork network;
  RoomsRun p(network.factory());
  p.pressTab("Multi");
  p.pressPanel("BtnCall");
  p.answerDialog();
  p.run(1.5);
  auto chat = p.rooms().chat;
  auto sign = chat->child<Clip>("BtnScale")->child<Clip>("Txt");
  p.chatPart("BtnTop")->visible = false;  // hidden before: a restore shows it too
  p.press(p.chatPart("BtnScale"));
  for (const auto& c : chat->children())
    EXPECT_EQ(c->visible, c->name == "BtnScale" || c->name == "BtnScaleDrag") << c->name;
  EXPECT_EQ(sign->currentFrame(), 2);
  p.press(p.chatPart("BtnScale"));
  p.root().ui.exeChild(chat, [](const DisplayPtr& c) { EXPECT_TRUE(c->visible) << c->name; });
  EXPECT_EQ(sign->currentFrame(), 1);

  for (int i = 0; i < 30; ++i) p.chatLine("line " + std::to_string(i));
  auto log = chat->child<TextField>("log_txt");
  ASSERT_GT(log->maxScrollV(), 5);
  EXPECT_EQ(log->scrollV(), 1);
  EXPECT_EQ(log->lines().at(0).runs.back().text, ":line 29");
  p.press(p.chatPart("BtnDown"));
  EXPECT_EQ(log->scrollV(), 2);
  EXPECT_EQ(log->lines().at(0).runs.back().text, ":line 28");
  // Held: from 0.7 s one more line every 0.1 s (once the last press's own hold time is over).
  p.run(1);
  const Point down = testing::screenPoint(p.chatPart("BtnDown"));
  p.root().ui.stage->pointerDown(down);
  p.run(1.05);
  p.root().ui.stage->pointerUp(down);
  EXPECT_GE(log->scrollV(), 5);
  EXPECT_LE(log->scrollV(), 7);
  p.press(p.chatPart("BtnBottom"));
  EXPECT_EQ(log->scrollV(), log->maxScrollV());
  p.press(p.chatPart("BtnUp"));
  EXPECT_EQ(log->scrollV(), log->maxScrollV() - 1);
  p.press(p.chatPart("BtnTop"));
  EXPECT_EQ(log->scrollV(), 1);

  // Dragged by any part, the window follows the pointer until the release.
  const double x0 = chat->x, y0 = chat->y;
  const Point from = testing::screenPoint(p.chatPart("BtnScaleDrag"));
  p.root().ui.stage->pointerDown(from);
  p.root().ui.stage->pointerMove({from.x + 50, from.y + 200});
  p.root().ui.stage->pointerUp({from.x + 50, from.y + 200});
  p.root().ui.stage->pointerMove({from.x + 90, from.y + 300});
  EXPECT_DOUBLE_EQ(chat->x, x0 + 50);
  EXPECT_DOUBLE_EQ(chat->y, y0 + 200);
}

TEST(ChatText, TheLogIsCutWithoutBreakingACharacterOrATag) {
  struct Case {
    std::string log;
    std::size_t max;
    std::string kept;
  };
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abcdef", 4, "abcd"},
      {"あいう", 2, "あい"},
      {"ab<font size='9'>c", 6, "ab"},
      {"ab<b>cd", 6, "ab<b>c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    EXPECT_EQ(cutChatLog(c.log, c.max), c.kept);
  }
  // At the real limit: a 30,000-character log of three-byte characters keeps 20,000 of them.
  std::string long_;
  for (int i = 0; i < 30000; ++i) long_ += "あ";
  EXPECT_EQ(cutChatLog(long_).size(), 20000u * 3);
}

TEST(ChatText, ReceivedSizesAreClamped) {
  struct Case {
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"<font size='99'>a</font>", "<font size='40'>a</font>"},
      {"<FONT color='#FFF' SIZE=\"3\">a</FONT>", "<FONT color='#FFF' size='12'>a</FONT>"},
      {"<font size=20>a</font>", "<font size='20'>a</font>"},
      {"<font size='x'>a</font>", "<font size='12'>a</font>"},
      {"<b>size='99'</b> a<b", "<b>size='99'</b> a<b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(clampChatSizes(c.line), c.shown);
  }
}

}  // namespace
}  // namespace pikorin
