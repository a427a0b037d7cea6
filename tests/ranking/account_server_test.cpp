// What the loopback server keeps for the account services: the saves waiting for their new
// phone, the compensations and the patches queued for one player's next time answer.
#include <gtest/gtest.h>

#include "server_database.h"

namespace pikorin {
namespace {

using server::ServerDatabase;

// Calls the server's tables directly, without requests, and checks how long an entry lives. Taking
// a moved save or a player's patches removes them, whereas a compensation stays on offer until it
// is marked as served and an invite code stays usable by further devices. Each test starts with a
// new database, so the order of the tests does not matter.
TEST(AccountServerTables, AMovedSaveIsHandedOutOnceWithinItsWeek) {
  struct Case {
    long long savedAt;
    long long oldestKept;
    bool handedOut;
  };
  // The limit is inclusive: a save made at 1000 is still given out when the oldest time kept is
  // 1000, but not when it is 1001.
  const Case cases[] = {{1000, 1000, true}, {1000, 999, true}, {1000, 1001, false}};
  for (const Case& c : cases) {
    ServerDatabase db("");
    ASSERT_TRUE(db.putModelChange("old", "coin=5\n", c.savedAt));
    const auto taken = db.takeModelChange("old", c.oldestKept);
    EXPECT_EQ(taken.has_value(), c.handedOut) << c.oldestKept;
    // A limit of 0 would let this save through whatever its age, so an empty result proves that
    // the first call removed it, even where it was refused as too old.
    EXPECT_FALSE(db.takeModelChange("old", 0)) << "never a second time";
    EXPECT_TRUE(db.modelChanges().empty());
  }
}

TEST(AccountServerTables, ACompensationIsOfferedUntilItIsReportedAndCanBeSetAgain) {
  ServerDatabase db("");
  EXPECT_FALSE(db.compensationFor("p"));
  ASSERT_TRUE(db.setCompensation("p", "add:gem=5\n"));
  EXPECT_EQ(db.compensationFor("p"), "add:gem=5\n");
  EXPECT_EQ(db.compensationFor("p"), "add:gem=5\n") << "asking alone serves nothing";
  EXPECT_FALSE(db.compensationFor("q"));
  ASSERT_TRUE(db.markCompensationServed("p"));
  EXPECT_FALSE(db.compensationFor("p"));
  // Setting a new compensation also lifts the served mark left by the previous one.
  ASSERT_TRUE(db.setCompensation("p", "coin=1\n"));
  EXPECT_EQ(db.compensationFor("p"), "coin=1\n");
}

TEST(AccountServerTables, PatchesForOnePlayerComeInOrderOnceAndOnlyToThem) {
  ServerDatabase db("");
  // Queued without a line break, unlike the later one for the same player. The answer ends both
  // lines properly, and equal patches are kept twice, not merged.
  ASSERT_TRUE(db.queueTimePatchFor("p", "add:item_puchiGacya=10"));
  ASSERT_TRUE(db.queueTimePatchFor("q", "isModelChanged=true\n"));
  ASSERT_TRUE(db.queueTimePatchFor("p", "add:item_puchiGacya=10\n"));
  EXPECT_EQ(db.takeTimePatchesFor("p"), "add:item_puchiGacya=10\nadd:item_puchiGacya=10\n");
  EXPECT_EQ(db.takeTimePatchesFor("p"), "");
  EXPECT_EQ(db.takeTimePatchesFor("q"), "isModelChanged=true\n");
}

TEST(AccountServerTables, AnInviteCodeCountsOncePerDeviceAndOnlyWhenRegistered) {
  ServerDatabase db("");
  // A failed try must not use up the device, which is accepted below once the code is registered.
  EXPECT_EQ(db.useInviteCode("a", "dev-1"), ServerDatabase::InviteUse::Unknown);
  ASSERT_TRUE(db.putInviteCode("a"));
  // Registering a code again succeeds and leaves a single entry.
  ASSERT_TRUE(db.putInviteCode("a"));
  EXPECT_EQ(db.inviteCodes(), std::vector<std::string>{"a"});
  EXPECT_EQ(db.useInviteCode("a", "dev-1"), ServerDatabase::InviteUse::Accepted);
  EXPECT_EQ(db.useInviteCode("a", "dev-1"), ServerDatabase::InviteUse::AlreadyInvited);
  EXPECT_EQ(db.useInviteCode("a", "dev-2"), ServerDatabase::InviteUse::Accepted);
}

}  // namespace
}  // namespace pikorin
