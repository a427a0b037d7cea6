// Save patches from the server applied to the store, and the daily login draw checks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/net/save_patch.h"
#include "core/save_codec.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin {
namespace {

using testing::RootHarness;

// Plain decimal numbers become numbers, and blank text, including the full-width space, becomes 0.
// Only the exact word "false" becomes a boolean; "true" stays text. Hex, "Infinity" and 1e999,
// which is too large for a double, stay text too.
TEST(SavePatchValue, TypedByAppearance) {
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {
      {"1200", 1200},   {"", 0},           {"  ", 0},         {"\xE3\x80\x80", 0}, {"-2.5", -2.5},
      {"1e3", 1000},    {"false", false},  {"true", "true"},  {"False", "False"},  {"123", 123},
      {"abc", "abc"},   {"0x10", "0x10"},  {"Infinity", "Infinity"}, {"1e999", "1e999"}, {"12a", "12a"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Value::deepEquals(patchValue(c.text), c.expected)) << '"' << c.text << "\" gave " << patchValue(c.text).toText();
}

// The mark at the start is removed, but the space after it stays in the key " coin". The line made
// only of a space, a tab and a full-width space is skipped, which leaves four of the five. Each
// line is cut at its first "=", so gem's value is "2=3", and a line without one gets an empty
// value.
TEST(SavePatchReader, SplitsKindsKeepsSpacesAndSkipsBlankLines) {
  const SavePatch p = readSavePatch("\xEF\xBB\xBF coin=1\r\n \t\xE3\x80\x80\r\nadd:gem=2=3\nhoten_info_x=y\nflag\n");
  ASSERT_FALSE(p.isServerError);
  ASSERT_EQ(p.lines.size(), 4u);
  EXPECT_EQ(p.lines[0].key, " coin");
  EXPECT_EQ(p.lines[0].value, "1");
  EXPECT_EQ(p.lines[1].kind, PatchKind::Add);
  EXPECT_EQ(p.lines[1].key, "gem");
  EXPECT_EQ(p.lines[1].value, "2=3");
  EXPECT_EQ(p.lines[2].kind, PatchKind::Message);
  EXPECT_EQ(p.lines[3].key, "flag");
  EXPECT_EQ(p.lines[3].value, "");
}

// Two whole games that differ only in the device language, so one patch can be tried in a Japanese
// and in an English run.
class SaveHoten : public ::testing::Test {
 protected:
  RootHarness ja{{.randoms = {0.5}, .deviceLanguage = "ja-JP"}};
  RootHarness en{{.randoms = {0.5}, .deviceLanguage = "en-US"}};
};

TEST_F(SaveHoten, SetAndAddLinesInOrder) {
  GameRoot& root = ja.root();
  root.save.saveLocal("coin", 1200);
  // Lines apply from top to bottom: coin goes from 1200 to 1700, and the last line leaves it there
  // because "x" is no amount to add. Adding to the missing key fresh starts from 0, and the empty
  // gem is stored as 0.
  root.server.saveHotenStr("add:coin=500\ngem=\nisSiren=false\nisOK=true\nuserName=123\nadd:fresh=500\nadd:coin=x\n");
  EXPECT_EQ(root.save.loadLocal("coin"), Value(1700));
  EXPECT_EQ(root.save.loadLocal("gem"), Value(0));
  EXPECT_EQ(root.save.loadLocal("isSiren"), Value(false));
  EXPECT_EQ(root.save.loadLocal("isOK"), Value("true"));
  EXPECT_EQ(root.save.loadLocal("userName"), Value(123));
  EXPECT_EQ(root.save.loadLocal("fresh"), Value(500));

  // coin goes 5, then 6, then 9.
  root.server.saveHotenStr("coin=5\nadd:coin=1\ncoin=9\n");
  EXPECT_EQ(root.save.loadLocal("coin"), Value(9));  // the later line wins
}

// The part before the dot names the stored record and the part after it names the field. The store
// shares the record with rec, so the new value is visible through rec without loading it again,
// and field a is untouched.
TEST_F(SaveHoten, DottedKeySetsOneFieldOfTheStoredRecord) {
  GameRoot& root = ja.root();
  const Value rec = Value::record({{"a", 1}, {"b", "x"}});
  root.save.saveLocal("rec", rec);
  root.server.saveHotenStr("rec.b=7\n");
  EXPECT_EQ(root.save.loadLocal("rec"), rec);  // changed in place
  EXPECT_EQ(rec["a"], Value(1));
  EXPECT_EQ(rec["b"], Value(7));
}

// The plain key is shown in both languages, and the _en and _jp forms only in their own. The
// matching texts are joined in line order with nothing between them. my_hoten_info is shown in
// neither, though it is still treated as a message line. With no message to show, the default
// sentence is returned, even for a patch of blank lines.
TEST_F(SaveHoten, MessagesByLanguageAndTheDefault) {
  const char* patch = "hoten_info=A\nhoten_info_en=B\nhoten_info_jp=C\nmy_hoten_info=D\n";
  EXPECT_EQ(en.root().server.saveHotenStr(patch), "AB");
  EXPECT_EQ(ja.root().server.saveHotenStr(patch), "AC");
  EXPECT_EQ(en.root().server.saveHotenStr("coin=1\n"), "Update data from server!!");
  EXPECT_EQ(ja.root().server.saveHotenStr("coin=1\n"), "サーバーからデータを\n受け取りました！");
  EXPECT_EQ(ja.root().server.saveHotenStr("\n\r\n"), "サーバーからデータを\n受け取りました！");
}

// A message line is for the player's eyes: whatever else its key holds (an "add:", a record's
// field, a language form, other words), nothing of it reaches the save, in either language.
TEST_F(SaveHoten, MessageLinesNeverReachTheStore) {
  const char* keys[] = {"hoten_info",         "hoten_info_en",      "hoten_info_jp",  "hoten_info_fr",
                        "my_hoten_info",      "xhoten_infox",       " hoten_info",    "hoten_info.a",
                        "rec.hoten_info",     "rec.hoten_info_en",  "add:hoten_info", "add:coin_hoten_info",
                        "add:rec.hoten_info", "stageNo_hoten_info"};
  for (RootHarness* h : {&ja, &en}) {
    GameRoot& root = h->root();
    root.save.saveLocal("coin", 5);
    // The record gives the keys that begin with "rec." something real to write into; without it an
    // unchanged save would prove less.
    root.save.saveLocal("rec", Value::record({{"a", 1}}));
    // The snapshot covers every key and encodes each value, so it shows a new key as well as a
    // changed field inside the record.
    const auto saved = [&root] {
      std::map<std::string, std::string> out;
      for (const std::string& key : root.save.store().keys()) out[key] = encodeSaveValue(root.save.loadLocal(key));
      return out;
    };
    const auto before = saved();
    for (const std::string key : keys) {
      root.server.saveHotenStr(key + "=7\n");
      EXPECT_EQ(saved(), before) << key;
    }
    // The lines around a message still apply, and a value holding the word is a value.
    root.server.saveHotenStr("coin=8\nhoten_info=coin=9\nnote=hoten_info\n");
    // The message line is cut at its first "=", so "coin=9" is only its text and coin keeps the 8
    // from the line before.
    EXPECT_EQ(root.save.loadLocal("coin"), Value(8));
    EXPECT_EQ(root.save.loadLocal("note"), Value("hoten_info"));
  }
}

// A mark left in place would become part of the first key, and a carriage return left behind would
// end up in the stored name.
TEST_F(SaveHoten, ByteOrderMarkAndCrLfReadAsPlainLines) {
  ja.root().server.saveHotenStr("\xEF\xBB\xBF" "coin=10\r\nname=Piko\r\n");
  EXPECT_EQ(ja.root().save.loadLocal("coin"), Value(10));
  EXPECT_EQ(ja.root().save.loadLocal("name"), Value("Piko"));
  EXPECT_FALSE(ja.root().save.isExistLocal("\xEF\xBB\xBF" "coin"));
}

// The whole text is checked before any line applies, so the error phrase in the last line also
// stops the coin line above it. The result is "", not the default sentence, which tells the caller
// that nothing was received.
TEST_F(SaveHoten, AnErrorPageAppliesNothing) {
  GameRoot& root = ja.root();
  root.save.saveLocal("coin", 3);
  EXPECT_EQ(root.server.saveHotenStr("coin=99\nhoten_info=Hi\n<h1>Service Temporarily Unavailable</h1>\n"), "");
  EXPECT_EQ(root.server.saveHotenStr("<title>500 Internal Server Error</title>\ncoin=98"), "");
  EXPECT_EQ(root.save.loadLocal("coin"), Value(3));
}

// The rule holds for the stage after the whole patch: 12 - 40 gives -28 and becomes 1, while 12 +
// 3 stays 15. Text that is no number also becomes 1. Each patch sets the stage first, so the cases
// don't depend on each other.
TEST_F(SaveHoten, AStageBelowOneBecomesOne) {
  GameRoot& root = ja.root();
  struct Case {
    const char* patch;
    Value stage;
  } cases[] = {{"stageNo=0", 1}, {"stageNo=-3", 1}, {"stageNo=abc", 1}, {"stageNo=", 1},
               {"stageNo=12", 12}, {"stageNo=12\nadd:stageNo=-40", 1}, {"stageNo=12\nadd:stageNo=3", 15}};
  for (const Case& c : cases) {
    root.server.saveHotenStr(c.patch);
    EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("stageNo"), c.stage)) << c.patch;
  }
}

// Stands for the draw screen: counts the draws and, like it, clears the waiting flag.
class CountingDrawOpener final : public LoginDrawOpener {
 public:
  // Only a reference to the save is kept, so the save must outlive this object.
  explicit CountingDrawOpener(LocalSave& save) : save_(save) {}
  // Clearing the flag is part of the opener's work. If it stayed set, the next checkLoginGacha
  // would draw again.
  void showLoginGacha() override {
    ++draws;
    save_.saveLocal("isLoginGacha", false);
  }
  int draws = 0;

 private:
  LocalSave& save_;
};

// A screen the battle does not know yet (the shop tab): started up, and busy.
class BusyScreen final : public LoginDrawGate {
 public:
  // Reporting itself as set up leaves loginGachaMustWait as the only reason for the draw to be
  // held back.
  bool isInitOK() const override { return true; }
  bool loginGachaMustWait() const override { return true; }
};

// The draw asks the real battle whether the screen is free.
class LoginDraw : public ::testing::Test {
 protected:
  // The steps depend on their order: the name screen exists only after the boot frame, and the
  // battle must be set up before its stage is changed. Stage 3 doesn't hold a draw back, unlike
  // stage 10 below.
  LoginDraw() {
    root.frame();  // the boot; the battle is set up once the name screen closes
    testing::closeFirstRunNameScreen(root, t.clock);
    root.battle._stageNo = 3;
    root.daily.setOpener(&opener);
  }
  // Unix seconds of a UTC date and time.
  static double utc(int y, int m, int d, int hour = 12, int minute = 0) {
    // tm counts years from 1900 and months from 0, so March 2025 is 125 and 2. timegm ignores the
    // local time zone, so the result is the same when a test switches to another one.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<double>(timegm(&t));
  }
  // The order of the members matters: the zone is set before the game starts, root points into t,
  // the opener needs root's save, and draws refers to the opener's counter.
  testing::ScopedTimeZone utcZone{"UTC0"};
  RootHarness t{{.randoms = {0.5}}};
  GameRoot& root = t.root();
  CountingDrawOpener opener{root.save};
  const int& draws = opener.draws;
};

// With no date stored, the first check only writes the mark 1 and gives no draw. The mark matches
// no date, so the second check draws and stores the day without leading zeros. 23:00 is still the
// same day, and the 8th is a new one.
TEST_F(LoginDraw, OncePerDayAfterAFirstTestThatOnlyMarks) {
  root.daily.checkLoginBonus(utc(2025, 3, 7));
  EXPECT_EQ(root.save.loadLocal("loginBonusDate"), Value(1));
  EXPECT_EQ(draws, 0);
  root.daily.checkLoginBonus(utc(2025, 3, 7));
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(root.save.loadLocal("loginBonusDate"), Value("2025/3/7"));
  root.daily.checkLoginBonus(utc(2025, 3, 7, 23));
  EXPECT_EQ(draws, 1);
  root.daily.checkLoginBonus(utc(2025, 3, 8));
  EXPECT_EQ(draws, 2);
}

// While the battle is not ready the stored date is replaced by the mark 1. The new day's draw is
// therefore only put off: the next check after set-up finds no matching date and gives it.
TEST_F(LoginDraw, BeforeTheBattleIsSetUpTheTestOnlyMarks) {
  root.save.saveLocal("loginBonusDate", "2025/3/7");
  root.battle._isInitOK = false;
  root.daily.checkLoginBonus(utc(2025, 3, 8));
  EXPECT_EQ(root.save.loadLocal("loginBonusDate"), Value(1));
  root.battle._isInitOK = true;
  root.daily.checkLoginBonus(utc(2025, 3, 8));
  EXPECT_EQ(draws, 1);
}

// In this notation "JST-9" is nine hours ahead of UTC, so 23:30 on the 7th is already 8:30 on the
// 8th there.
TEST_F(LoginDraw, TheDayIsTheDevicesLocalDay) {
  testing::ScopedTimeZone tokyo("JST-9");
  root.save.saveLocal("loginBonusDate", "2025/3/7");
  // This equals the build's version, so the draw can only come from the new day and not from an
  // update.
  root.save.saveLocal("lastVersion", 100);
  root.daily.checkLoginBonus(utc(2025, 3, 7, 23, 30));
  EXPECT_EQ(root.save.loadLocal("loginBonusDate"), Value("2025/3/8"));
  EXPECT_EQ(draws, 1);
}

// The date is stored at once even though the draw has to wait; isLoginGacha alone remembers that
// it is still owed. checkLoginGacha can then be called again and again until the screen is free.
TEST_F(LoginDraw, WaitsOnABossStageOrTheShopUntilTheScreenIsFree) {
  root.save.saveLocal("loginBonusDate", "2025/3/7");
  root.save.saveLocal("lastVersion", 100);
  root.battle._stageNo = 10;
  root.daily.checkLoginBonus(utc(2025, 3, 8));
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(root.save.loadLocal("isLoginGacha"), Value(true));
  EXPECT_EQ(root.save.loadLocal("loginBonusDate"), Value("2025/3/8"));
  root.daily.checkLoginGacha();
  EXPECT_EQ(draws, 0);
  // Stage 11 would let the draw through, so from here on only the shop holds it back.
  root.battle._stageNo = 11;
  BusyScreen shop;
  root.daily.setGate(&shop);
  root.daily.checkLoginGacha();
  EXPECT_EQ(draws, 0);
  // The gate is handed back to the battle, which is now free, and the draw that was owed happens.
  root.daily.setGate(&root.battle);
  root.daily.checkLoginGacha();
  EXPECT_EQ(draws, 1);
  root.daily.checkLoginGacha();
  EXPECT_EQ(draws, 1);  // the draw cleared the flag
}

// The stored date is already today, so only the step from 99 to 100 allows this draw. The check
// stores 100 as well, which is why the second one gives nothing.
TEST_F(LoginDraw, AnUpdateGivesOneMoreDrawTheSameDay) {
  // The build's version 1.0.0 reads as 100.
  root.save.saveLocal("loginBonusDate", "2025/3/7");
  root.save.saveLocal("lastVersion", 99);
  root.daily.checkLoginBonus(utc(2025, 3, 7));
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(root.save.loadLocal("lastVersion"), Value(100));
  root.daily.checkLoginBonus(utc(2025, 3, 7));
  EXPECT_EQ(draws, 1);
}

// A stored version that is missing, or is no whole number such as "99.5", counts as older and is
// replaced by 100. A higher one like 122 is no update and is left alone, not lowered.
TEST(VersionUp, JoinedDigitsComparedAsWholeNumbers) {
  struct Case {
    Value stored;
    bool up;
    Value after;
  } cases[] = {{Value(), true, 100}, {"", true, 100}, {99, true, 100}, {100, false, 100},
               {122, false, 122},    {"x", true, 100}, {"99.5", true, 100}};
  for (const Case& c : cases) {
    // A new game for each case, since the check itself writes lastVersion.
    RootHarness t{{.randoms = {0.5}}};
    // The undefined case leaves the key out of the save altogether, which is not the same as
    // storing "".
    if (!c.stored.isUndefined()) t.root().save.saveLocal("lastVersion", c.stored);
    EXPECT_EQ(t.root().daily.isVersionUp(), c.up) << c.stored.toText();
    EXPECT_TRUE(Value::deepEquals(t.root().save.loadLocal("lastVersion"), c.after)) << c.stored.toText();
  }
}

}  // namespace
}  // namespace pikorin
