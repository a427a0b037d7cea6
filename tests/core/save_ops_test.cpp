// The root's save operations as the other subsystems use them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>

#include "core/game_root.h"
#include "core/nicknames.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives each test a started English game with its own save. The harness must stay declared before
// root: members are built in that order, and root is bound to what harness.start() returns.
class SaveOpsTest : public ::testing::Test {
 protected:
  SaveOpsTest() : root(harness.start()) {}
  testing::RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& root;
};

// The stored value is read as a number before adding, so "4" and 1 make 5 and not "41". Null,
// false, NaN and empty text count as 0, while text without a number makes the sum NaN, and that
// NaN is stored. The sum returned and the sum stored must agree.
TEST_F(SaveOpsTest, AddLocalCountsFalsyAsNothingAndReadsTextAsNumber) {
  struct Case {
    const char* name;
    Value stored;  // absent: not stored at all
    Value delta;
    double sum;
  } cases[] = {
      {"absent", Value(), 1, 1},        {"zero", 0, 1, 1},          {"text four", "4", 1, 5},
      {"spend below zero", 0, -50, -50}, {"null", nullptr, 3, 3},    {"false", false, 3, 3},
      {"NaN", kNaN, 3, 3},              {"empty text", "", 3, 3},   {"true", true, 1, 2},
      {"no number", "abc", 1, kNaN},     {"text delta", 2, "3", 5},  {"fraction", 1.5, 0.25, 1.75},
  };
  for (const auto& c : cases) {
    const std::string key = std::string("k_") + c.name;
    if (!c.stored.isUndefined()) root.save.saveLocal(key, c.stored);
    const double got = root.save.addLocal(key, c.delta);
    const Value& stored = root.save.loadLocal(key);
    ASSERT_TRUE(stored.isNumber()) << c.name;
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    if (std::isnan(c.sum)) {
      EXPECT_TRUE(std::isnan(got) && std::isnan(stored.asNumber())) << c.name;
    } else {
      EXPECT_EQ(got, c.sum) << c.name;
      EXPECT_EQ(stored.asNumber(), c.sum) << c.name;
    }
  }
  // The delta defaults to 1, and the first result of 1 shows that start() leaves no boot count
  // behind.
  EXPECT_EQ(root.save.addLocal("bootCount"), 1);
  EXPECT_EQ(root.save.addLocal("bootCount"), 2);
}

// pushLocal returns the index of the new entry: 0 for a list it has just made, 3 for the fourth
// entry. Values holding a list share it, so a push shows through each holder.
TEST_F(SaveOpsTest, PushLocalAppendsToTheStoredListItself) {
  EXPECT_EQ(root.save.pushLocal("myScoreArray", "e"), 0);
  EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("myScoreArray"), Value::list({"e"})));

  const Value three = Value::list({1, 2, 3});
  root.save.saveLocal("scores", three);
  EXPECT_EQ(root.save.pushLocal("scores", 4), 3);
  EXPECT_EQ(three.asList().size(), 4u);  // the caller's list is the stored list
  EXPECT_TRUE(root.save.loadLocal("scores") == three);

  // A stored 0 is not a list and gives way to a new one.
  root.save.saveLocal("empty", 0);
  EXPECT_EQ(root.save.pushLocal("empty", "x"), 0);
  EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("empty"), Value::list({"x"})));
}

// Fractions are cut toward zero, and numbers beyond 32 bits wrap: 3000000000 - 4294967296 =
// -1294967296. Text is parsed with blanks around it allowed. Records and lists give 0, even a list
// of one number.
TEST_F(SaveOpsTest, LoadNumLocalGivesA32BitIntegerOrZero) {
  struct Case {
    Value stored;
    std::int32_t expected;
  } cases[] = {{3.7, 3},    {-3.7, -3},       {"12", 12},     {"abc", 0},   {true, 1},
               {false, 0},  {nullptr, 0},     {"", 0},        {kNaN, 0},    {3e9, -1294967296},
               {Value::record(), 0}, {Value::list({5}), 0}, {" 7 ", 7}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string key = "k" + std::to_string(n++);
    root.save.saveLocal(key, c.stored);
    EXPECT_EQ(root.save.loadNumLocal(key), c.expected) << c.stored.toText();
  }
  EXPECT_EQ(root.save.loadNumLocal("never stored"), 0);
}

// A falsy value still counts as stored, so callers must not use its truth to ask whether a key
// exists. Only a key never stored loads as undefined.
TEST_F(SaveOpsTest, PresenceIsNotTruthiness) {
  for (const Value& v : {Value(nullptr), Value(0), Value(false), Value("")}) {
    root.save.saveLocal("k", v);
    EXPECT_TRUE(root.save.isExistLocal("k")) << v.toText();
  }
  EXPECT_FALSE(root.save.isExistLocal("never stored"));
  EXPECT_TRUE(root.save.loadLocal("never stored").isUndefined());
}

// A setting not yet stored counts as off, so the first call turns it on. On goes with frame 1 and
// SE_select, off with frame 2 and SE_cancel.
TEST_F(SaveOpsTest, ChangeLocalTogglesShowsTheFrameAndSounds) {
  int frame = 0;
  auto showFrame = [&](int f) { frame = f; };
  root.sound._isSE = true;
  // Empties the mixer after reading it, so each check sees just the sounds started since the last
  // one.
  auto played = [&] {
    auto names = root.sound._mixer.playingNames();
    root.sound._mixer.stopAll();
    return names;
  };
  root.ui.changeLocal("isSE", showFrame);
  EXPECT_EQ(played(), std::vector<std::string>{"SE_select"});
  EXPECT_TRUE(root.save.loadLocal("isSE").isBool() && root.save.loadLocal("isSE").asBool());
  EXPECT_EQ(frame, 1);
  root.ui.changeLocal("isSE", showFrame);
  EXPECT_TRUE(root.save.loadLocal("isSE").isBool() && !root.save.loadLocal("isSE").asBool());
  EXPECT_EQ(frame, 2);
  EXPECT_EQ(played(), std::vector<std::string>{"SE_cancel"});

  root.save.saveLocal("isBGM", "yes");  // any truthy value turns off
  // An empty callback is accepted, and the false argument keeps the change silent.
  root.ui.changeLocal("isBGM", {}, false);
  EXPECT_TRUE(root.save.loadLocal("isBGM").isBool() && !root.save.loadLocal("isBGM").asBool());
  EXPECT_TRUE(played().empty());
}

// The part before the first dot names the stored record, the rest names the field. The record is
// changed in place, so other holders of it see the new field too.
TEST_F(SaveOpsTest, DottedSaveSetsOneFieldOfTheStoredRecord) {
  const Value record = Value::record({{"a", 1}, {"b", 2}});
  root.save.saveLocal("rec", record);
  root.save.saveLocal2("rec.b", "two");
  EXPECT_TRUE(root.save.loadLocal("rec") == record);  // changed in place
  EXPECT_TRUE(Value::deepEquals(record, Value::record({{"a", 1}, {"b", "two"}})));

  // Without a dot this is a plain save under the whole key.
  root.save.saveLocal2("gem", 5);
  EXPECT_EQ(root.save.loadLocal("gem").asNumber(), 5);

  root.save.saveLocal2("rec.c.d", 3);  // split at the first dot only
  EXPECT_EQ(record["c.d"].asNumber(), 3);

  root.save.saveLocal2("fresh.x", 1);  // no record yet: one is made
  EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("fresh"), Value::record({{"x", 1}})));
  // A stored value that is no record is replaced by one, so the 4 is lost.
  root.save.saveLocal("num", 4);
  root.save.saveLocal2("num.x", 1);
  EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("num"), Value::record({{"x", 1}})));
}

// Milliseconds of the device clock for a local time in the fixed zone the test sets.
double japanMs(int year, int month, int day, int hour, int minute, int second, int ms) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC whatever zone is set. Japan is nine hours ahead, so 09:05 there
  // is 00:05 UTC.
  return (static_cast<double>(timegm(&tm)) - 9 * 3600) * 1000 + ms;
}

// The id is date, hour and minute, then seconds with two digits for the milliseconds. These are
// padded to two digits and cut after the second: 7 gives 07, 123 gives 12, and both 70 and 700
// give 70. So moments within one second can share an id.
TEST_F(SaveOpsTest, UserIdIsTheLocalDateAndTime) {
  // In this notation the sign is reversed: -9 means nine hours ahead of UTC.
  testing::ScopedTimeZone japan("JST-9");
  struct Case {
    int y, mo, d, h, mi, s, ms;
    const char* id;
  } cases[] = {
      {2017, 1, 2, 9, 5, 3, 4, "170102-0905-0304"},     {2016, 3, 3, 14, 5, 9, 7, "160303-1405-0907"},
      {2016, 3, 3, 14, 5, 9, 70, "160303-1405-0970"},   {2016, 3, 3, 14, 5, 9, 700, "160303-1405-0970"},
      {2016, 3, 3, 14, 5, 9, 0, "160303-1405-0900"},    {2016, 3, 3, 14, 5, 9, 123, "160303-1405-0912"},
      {2099, 12, 31, 23, 59, 59, 999, "991231-2359-5999"}, {2000, 1, 1, 0, 0, 0, 5, "000101-0000-0005"},
  };
  for (const auto& c : cases) {
    harness.clock.setDeviceMs(japanMs(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms));
    EXPECT_EQ(root.generateUserID(), c.id);
  }
}

// Repeated names are allowed: the list is longer than its 120 distinct ones, as the picks up to
// index 124 in the next test show.
TEST(Nicknames, ListHasTheShapeTheNamesNeed) {
  std::set<std::string_view> distinct(kNicknames.begin(), kNicknames.end());
  EXPECT_EQ(distinct.size(), 120u);
  for (std::string_view name : kNicknames) {
    std::size_t characters = 0;
    // Counts UTF-8 characters, not bytes: bytes of the form 10xxxxxx continue a character and are
    // skipped, so a three-byte kana counts once.
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
    EXPECT_GE(characters, 1u) << name;
    EXPECT_LE(characters, 13u) << name;
  }
}

// The first random number picks the name, the second the digits. With 125 names 0.5 gives index
// 62, from 62.5. The digits run from 01 to 99 as the whole part of 99 × r, plus 1: 0.0909 gives 8
// + 1 and is padded to 09.
TEST(RandomUserName, PicksAnEntryAndTwoDigits) {
  struct Case {
    double pick, number;
    std::string expected;
  } cases[] = {
      {0.0, 0.0, std::string(kNicknames[0]) + "01"},
      {0.5, 0.5, std::string(kNicknames[62]) + "50"},
      {0.9999999, 0.9999999, std::string(kNicknames[124]) + "99"},
      {0.01, 0.0909, std::string(kNicknames[1]) + "09"},
  };
  for (const auto& c : cases) {
    testing::RootHarness harness{{.randoms = {c.pick, c.number}, .deviceLanguage = "en-US", .onDisk = false}};
    EXPECT_EQ(harness.root().getRandomUserName(), c.expected);
  }
}

// A second connection holding the write lock makes every flush of the root fail.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write.
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

// A failed flush returns empty text and shows one dialog, but the value stays in memory and waits
// for the next flush.
TEST(FlushLocal, FailureShowsTheLowCapacityTextInTheRunsLanguage) {
  struct Case {
    const char* deviceLanguage;
    const char* text;
  } cases[] = {
      {"en-US", "Low capacity\nFor example, please remove unnecessary app's,\nmove photo's another place.\nand plz reboot"},
      {"ja-JP", "端末の容量が不足しています！\nお手数ですが不要なアプリや写真を\n削除したり、移動したりした後、\n再起動してください。"},
  };
  for (const auto& c : cases) {
    testing::RootHarness harness{{.deviceLanguage = c.deviceLanguage}};
    GameRoot& root = harness.start();
    root.save.saveLocal("coin", 1);
    // Proves that the save can be written before the lock, so the later failure comes from the
    // lock alone.
    ASSERT_EQ(root.save.flushLocal(), "flushed");
    {
      WriteLock lock(harness.savePath());
      root.save.saveLocal("coin", 2);
      EXPECT_EQ(root.save.flushLocal(), "");
      EXPECT_EQ(harness.dialogs(), std::vector<std::string>{c.text});
      EXPECT_EQ(root.save.loadLocal("coin").asNumber(), 2);
    }
    // The lock ended with the block above. Coin is not saved again, so this flush must still carry
    // the 2 from the failed one.
    EXPECT_EQ(root.save.flushLocal(), "flushed");
    // A second store opened on the same file reads what reached the disk, not the root's memory.
    EXPECT_EQ(SaveStore(harness.savePath(), harness.clock).load("coin").asNumber(), 2);
    EXPECT_EQ(harness.dialogs().size(), 1u);
  }
}

// With no file to write, a flush still reports success, so no storage warning may appear. The name
// screen is closed first, and then the intro must be the only dialog.
TEST(FlushLocal, RootWithoutDataFolderKeepsItsStoreInMemory) {
  testing::RootHarness harness{{.deviceLanguage = "en-US", .onDisk = false}};
  GameRoot& root = harness.boot();
  EXPECT_TRUE(root.dataDir.empty());
  EXPECT_EQ(root.save.loadNumLocal("bootCount"), 1);
  EXPECT_EQ(root.save.flushLocal(), "flushed");
  testing::closeFirstRunNameScreen(root, harness.clock);
  EXPECT_EQ(harness.dialogs(), std::vector{testing::introDialogText(true)}) << "no word of a failed write";
}

}  // namespace
}  // namespace pikorin
