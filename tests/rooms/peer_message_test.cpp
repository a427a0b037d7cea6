// The record members post, as it travels: what goes out comes back whole, and what a broken or
// hostile member sends is refused rather than half read.
#include <gtest/gtest.h>

#include <string>

#include "rooms/peer_message.h"

namespace pikorin {
namespace {

// The samples sit where a codec tends to slip: a quote and multibyte text in a name, a line break
// in a message, a fraction, a negative position, and a count of 4,000,000,000, which a signed
// 32-bit integer cannot hold. Fields left unset are compared as well, so an absent flag must come
// back absent and not as false.
TEST(PeerMessageCodec, EveryKindOfRecordComesBackWhole) {
  const PeerMessage records[] = {
      {.userName = "ぴこ\"りん", .uid = "231115-0713-0001", .bodyFrame = 4, .frame = 12, .x = 10.5, .y = -3,
       .isDown = true, .tapCount = 41, .chatRoomID = "231115_a1", .isChatVer = true, .count = 4'000'000'000u,
       .neighborID = "0a1b2c3d4e5f60718293"},
      {.userName = "Bob", .uid = "b2", .x = 1, .y = 2, .isLogout = true, .count = 9, .neighborID = "n"},
      {.userName = "Bob", .uid = "b2", .x = 1, .y = 2, .msg = "12:00 <font color='#008800'>Bob</font>:hi\n",
       .isChatVer = true, .count = 10, .neighborID = "n"},
  };
  for (const PeerMessage& m : records) {
    const auto back = decodePeerMessage(encodePeerMessage(m));
    // Stops before the dereferences below if the record was refused, and prints the encoded text.
    ASSERT_TRUE(back) << encodePeerMessage(m);
    EXPECT_EQ(back->userName, m.userName);
    EXPECT_EQ(back->uid, m.uid);
    EXPECT_EQ(back->bodyFrame, m.bodyFrame);
    EXPECT_EQ(back->frame, m.frame);
    EXPECT_EQ(back->x, m.x);
    EXPECT_EQ(back->y, m.y);
    EXPECT_EQ(back->isDown, m.isDown);
    EXPECT_EQ(back->tapCount, m.tapCount);
    EXPECT_EQ(back->isLogout, m.isLogout);
    EXPECT_EQ(back->msg, m.msg);
    EXPECT_EQ(back->chatRoomID, m.chatRoomID);
    EXPECT_EQ(back->isChatVer, m.isChatVer);
    EXPECT_EQ(back->count, m.count);
    EXPECT_EQ(back->neighborID, m.neighborID);
  }
}

// Members may run games that send fewer fields, so a record with the bare minimum is accepted and
// the rest filled in. A field that is present with a wrong type or range refuses the whole record.
TEST(PeerMessageCodec, RefusesWhatDoesNotFitAndKeepsWhatAnOlderGameLeavesOut) {
  // Left without its closing brace so that a case can append a field. The cases for x and y
  // thereby give the key twice, and the bad second value must refuse the record although the first
  // is good. The count 4294967296 is 2^32, one more than 32 bits hold, and 1e999 is beyond the
  // range of a double.
  const std::string base = R"("userName":"M","uid":"m","x":1,"y":2,"neighborID":"n")";
  struct Case {
    std::string what, text;
    bool accepted;
  } cases[] = {
      {"the fields every record has", "{" + base + "}", true},
      {"no uid", R"({"userName":"M","x":1,"y":2,"neighborID":"n"})", false},
      {"no position", R"({"userName":"M","uid":"m","neighborID":"n"})", false},
      {"a text for a number", "{" + base + R"(,"x":"1"})", false},
      {"a fraction for a frame", "{" + base + R"(,"frame":1.5})", false},
      {"a negative count", "{" + base + R"(,"count":-1})", false},
      {"a count past 32 bits", "{" + base + R"(,"count":4294967296})", false},
      {"a number for a flag", "{" + base + R"(,"isDown":1})", false},
      {"an object for a line", "{" + base + R"(,"msg":{"a":1}})", false},
      {"a position beyond any number", "{" + base + R"(,"y":1e999})", false},
      {"a list in place of the record", "[" + base + "]", false},
      {"cut short", "{" + base, false},
      {"over 4 KiB", "{" + base + R"(,"msg":")" + std::string(4100, 'x') + "\"}", false},
  };
  for (const Case& c : cases) {
    const auto m = decodePeerMessage(c.text);
    EXPECT_EQ(m.has_value(), c.accepted) << c.what;
    // A refused text leaves no record to look at; the defaults below are checked on the accepted
    // one.
    if (!m) continue;
    EXPECT_EQ(m->bodyFrame, 1) << c.what;
    EXPECT_FALSE(m->isChatVer) << c.what;
  }
}

}  // namespace
}  // namespace pikorin
