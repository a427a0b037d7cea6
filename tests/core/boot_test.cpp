// The first start and later starts of the root, as far as the store and the shared fields go.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "core/game_root.h"
#include "core/nicknames.h"
#include "core/save_keys.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::closeFirstRunNameScreen;
using testing::introDialogText;
using testing::RootHarness;

// The expected keys come from the save key table itself, so a new row with a default is covered
// without a change here. The boot counter is added by hand. Rows marked Absent are left out, as a
// first run writes nothing for them.
std::set<std::string> firstRunKeySet() {
  std::set<std::string> keys = {"bootCount"};
  for (const SaveKeyInfo& row : saveKeyTable())
    if (row.when != SaveDefault::Absent) keys.insert(row.key);
  return keys;
}

// What a booted store holds: the first run's keys, the time of the battle's first ask of the
// server time, the drink count the battle's counter creates, and the skill bar's levels and goal
// times of all eleven skills.
std::set<std::string> bootedKeySet() {
  std::set<std::string> keys = firstRunKeySet();
  keys.insert("lastLoadTime");
  keys.insert("item_drink");
  keys.insert("biteLimit");  // the part-timers write 0 for none
  keys.insert("biteLimit2");
  for (int id = 1; id <= 11; ++id) {
    keys.insert("wazaLv" + std::to_string(id));
    keys.insert("wazaGoalTime" + std::to_string(id));
  }
  return keys;
}

// A set drops the order in which the store lists its keys, so two stores can be compared by
// content alone.
std::set<std::string> keysOf(const SaveStore& store) {
  const auto keys = store.keys();
  return {keys.begin(), keys.end()};
}

// A name passes when its last two characters are digits from 01 to 99 and the rest is exactly a
// listed nickname. The length check comes first, so that the cut before the last two characters is
// in range and leaves at least one character for the nickname. The casts are needed because
// isdigit is undefined for negative char values.
bool isNicknameWithTwoDigits(const std::string& name) {
  if (name.size() < 3) return false;
  const std::string digits = name.substr(name.size() - 2);
  if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1])) ||
      digits == "00")
    return false;
  const std::string_view base(name.data(), name.size() - 2);
  return std::find(kNicknames.begin(), kNicknames.end(), base) != kNicknames.end();
}

// The first half follows a new save through the name screen, the second half starts again over the
// same file a minute later. The id and the name are held as text copies, so they can be compared
// with what the second root reads back.
TEST(Boot, FirstRunWritesTheDefaultsAndTheSecondRunCountsOn) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& first = harness.boot();
  EXPECT_TRUE(first._isFirstBoot);
  EXPECT_TRUE(first._isFirstBoot2);
  EXPECT_EQ(first.save.loadNumLocal("bootCount"), 1);
  EXPECT_EQ(first.save.loadLocal("resumeStartTime").asNumber(), harness.clock.deviceMs());
  EXPECT_TRUE(harness.dialogs().empty()) << "the name screen comes first";
  ASSERT_TRUE(closeFirstRunNameScreen(first, harness.clock));
  // The full key set is there only now: the battle is built when the name screen closes, and the
  // battle and its skill bar add their keys to those of the first run.
  EXPECT_EQ(keysOf(first.save.store()), bootedKeySet());
  const std::string uid = first.save.loadLocal("uid").asText();
  EXPECT_TRUE(std::regex_match(uid, std::regex(R"(\d{6}-\d{4}-\d{4})"))) << uid;
  EXPECT_EQ(first._uid, uid);
  const std::string userName = first.save.loadLocal("userName").asText();
  EXPECT_TRUE(isNicknameWithTwoDigits(userName)) << userName;
  EXPECT_EQ(first.save.loadNumLocal("friendLv1"), 1);
  EXPECT_EQ(first.save.loadNumLocal("friendLv33"), 0);
  EXPECT_TRUE(first.save.isExistLocal("wazaLv7"));
  // Both hold at once: the key is no part of the first run's defaults, yet it reads 0 here, as the
  // skill bar has already been built and has stored its levels.
  EXPECT_FALSE(firstRunKeySet().contains("wazaLv8")) << "the shop skills' levels are the skill bar's";
  EXPECT_EQ(first.save.loadNumLocal("wazaLv8"), 0);
  EXPECT_TRUE(first.save.loadLocal("myScoreArray").isList());
  EXPECT_TRUE(first.sound._isBGM && first.sound._isSE);
  EXPECT_TRUE(first._RANKING_WEBVIEW_API.ends_with("&myID=" + uid)) << first._RANKING_WEBVIEW_API;
  EXPECT_EQ(harness.dialogs(), std::vector{introDialogText(true)}) << "the intro alone";

  // The boot flushed: what a second start reads is on disk, without any leave.
  harness.clock.advance(60'000);
  GameRoot& second = harness.boot();
  EXPECT_FALSE(second._isFirstBoot);
  EXPECT_EQ(second.save.loadNumLocal("bootCount"), 2);
  EXPECT_EQ(second.save.loadLocal("uid").asText(), uid);
  EXPECT_EQ(second.save.loadLocal("userName").asText(), userName);
  // The battle's time ask came after the boot's flush: its time waits for the next write.
  EXPECT_EQ(keysOf(second.save.store()), firstRunKeySet());
}

// On a first run the closing of the name screen builds the battle, and the intro opens above it.
// On a later run there is no name screen, and a short delay after the boot does the same work.
// Both languages are run because the expected intro text differs.
TEST(Boot, AFirstRunOpensTheIntroOverTheBattleBuiltWhenTheNameScreenClosesALaterRunStartsItAMomentAfter) {
  for (const char* language : {"en-US", "ja-JP"}) {
    SCOPED_TRACE(language);
    RootHarness harness{{.deviceLanguage = language}};
    GameRoot& first = harness.boot();
    EXPECT_TRUE(first.ranking.nameSetting->visible);
    EXPECT_FALSE(first.battle._isInitOK) << "not while the name screen is open";
    ASSERT_TRUE(closeFirstRunNameScreen(first, harness.clock));
    EXPECT_TRUE(first.battle._isInitOK);
    EXPECT_TRUE(first.battle._p->visible);
    EXPECT_TRUE(first.save.loadLocal("lastLoadTime").isNumber()) << "the battle asked the time";
    EXPECT_EQ(harness.dialogs(), std::vector{introDialogText(std::string(language) == "en-US")});
    // A higher child index is drawn later and so lies on top. With the order turned round the
    // battle would cover the intro.
    EXPECT_GT(first.ui.rootMc->getChildIndex(first.ui.dialogs.dialog.get()),
              first.ui.rootMc->getChildIndex(first.battle._p.get()))
        << "over the battle";

    // The minute between the runs also keeps the check on lastLoadTime honest: a time left by the
    // first run could not equal the clock's present time.
    harness.clock.advance(60'000);
    GameRoot& later = harness.boot();
    EXPECT_TRUE(harness.dialogs().empty()) << "no intro";
    EXPECT_FALSE(later.battle._isInitOK) << "not in the boot's frame";
    // Nine frames stop just short of the delay and two more pass it, so the start is caught
    // between the two checks. A change to the delay or to the length of a harness frame has to
    // keep them on either side.
    harness.frame(9);
    EXPECT_FALSE(later.battle._isInitOK);
    EXPECT_NE(later.save.loadLocal("lastLoadTime"), Value(harness.clock.deviceMs())) << "no time asked yet";
    harness.frame(2);  // 0.011 s after the boot
    EXPECT_TRUE(later.battle._isInitOK);
    EXPECT_EQ(later.save.loadLocal("lastLoadTime"), Value(harness.clock.deviceMs()));
    EXPECT_TRUE(harness.dialogs().empty());
  }
}

// The stored count decides what a first run is, not whether the file is empty. Here 0 is stored,
// so coin goes from 500 back to 0 and the count becomes 1, while gem keeps its 30.
TEST(Boot, AZeroBootCountIsAFirstRunThatOverwritesStoredValues) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& setup = harness.start();
  setup.save.saveLocal("bootCount", 0);
  setup.save.saveLocal("coin", 500);
  setup.save.saveLocal("gem", 30);
  // The boot below reads the save from the disk, so the prepared values must be flushed first.
  ASSERT_EQ(setup.save.flushLocal(), "flushed");

  GameRoot& root = harness.boot();
  EXPECT_TRUE(root._isFirstBoot);
  EXPECT_EQ(root.save.loadNumLocal("coin"), 0);
  EXPECT_EQ(root.save.loadNumLocal("gem"), 30);  // not a first-run key: kept
  EXPECT_EQ(root.save.loadNumLocal("bootCount"), 1);
}

// A later run over a store prepared by the test, booted once.
GameRoot& bootLaterRun(RootHarness& harness, std::initializer_list<std::pair<const char*, Value>> stored) {
  // A count of 4 makes the next boot a later run, and the ready id spares it from making a new
  // one. The given pairs are saved after these two, so a test can replace the id with its own, as
  // the id tests do.
  GameRoot& setup = harness.start();
  setup.save.saveLocal("bootCount", 4);
  setup.save.saveLocal("uid", "160303-1405-0907");
  for (const auto& [key, value] : stored) setup.save.saveLocal(key, value);
  // ASSERT cannot be used in a function that returns a value, so a failed flush is reported here
  // and the boot still goes on.
  EXPECT_EQ(setup.save.flushLocal(), "flushed");
  return harness.boot();
}

// A usable stage is played and left in the store as it was: the text "12" plays stage 12 and stays
// text. A stage below 1, or a value that is no number, plays stage 1, and 1 replaces it in the
// store: -3 becomes 1.
TEST(Boot, StageIsTheStoredStageOrOne) {
  struct Case {
    const char* name;
    Value stored;  // absent: not stored
    int stageNo;
    Value storedAfter;
  } cases[] = {
      {"number", 7, 7, 7},       {"text", "12", 12, "12"}, {"negative", -3, 1, 1}, {"zero", 0, 1, 1},
      {"no number", "abc", 1, 1}, {"absent", Value(), 1, 1}, {"null", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    RootHarness harness{{.deviceLanguage = "en-US"}};
    // An undefined value stands for a key that is not stored at all, so it must not be saved. A
    // stored null is a case of its own, with a row of its own.
    GameRoot& root = c.stored.isUndefined() ? bootLaterRun(harness, {}) : bootLaterRun(harness, {{"stageNo", c.stored}});
    EXPECT_EQ(root.battle._stageNo, c.stageNo) << c.name;
    EXPECT_TRUE(Value::deepEquals(root.save.loadLocal("stageNo"), c.storedAfter)) << c.name;
  }
}

// Presence of the key counts, not its value: gem stays null and gem2 stays 0, although both might
// look empty. The missing stageDiff is filled with 0.
TEST(Boot, EveryStartDefaultsOnlyFillAbsentKeys) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& root = bootLaterRun(harness, {{"gem", nullptr}, {"gem2", 0}, {"evoLv", 5}});
  EXPECT_TRUE(root.save.loadLocal("gem").isNull());
  EXPECT_EQ(root.save.loadNumLocal("gem2"), 0);
  EXPECT_EQ(root.save.loadNumLocal("evoLv"), 5);
  EXPECT_TRUE(root.save.loadLocal("stageDiff").isNumber());
  EXPECT_EQ(root.save.loadNumLocal("stageDiff"), 0);
}

// Line breaks go from both ends and from the middle, and the joined id is written back to the
// store. Otherwise they would end up in the address of the ranking page.
TEST(Boot, PlayerIdLosesItsLineBreaks) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& root = bootLaterRun(harness, {{"uid", "\r\n160303-14\n05-0907\r"}});
  EXPECT_EQ(root._uid, "160303-1405-0907");
  EXPECT_EQ(root.save.loadLocal("uid").asText(), "160303-1405-0907");
  EXPECT_TRUE(root._RANKING_WEBVIEW_API.ends_with("&isEnglish=true&myID=160303-1405-0907"))
      << root._RANKING_WEBVIEW_API;
}

// The id is percent-encoded for the query: the space becomes %20, & becomes %26, / becomes %2F,
// and é its two UTF-8 bytes %C3%A9. A bare & would end the myID field early and the page would see
// a shorter id.
TEST(Boot, RankingPageKnowsThePlayerByTheIdAsItStandsAfterTheBoot) {
  {
    RootHarness harness{{.deviceLanguage = "en-US"}};
    GameRoot& root = bootLaterRun(harness, {{"uid", "ab c&d/é"}});
    EXPECT_TRUE(root._RANKING_WEBVIEW_API.ends_with("&myID=ab%20c%26d%2F%C3%A9")) << root._RANKING_WEBVIEW_API;
  }
  {
    // An id lost from the store is made anew, and the page gets the new one.
    RootHarness harness{{.deviceLanguage = "en-US"}};
    GameRoot& root = bootLaterRun(harness, {{"uid", nullptr}});
    EXPECT_TRUE(std::regex_match(root._uid, std::regex(R"(\d{6}-\d{4}-\d{4})"))) << root._uid;
    EXPECT_TRUE(root._RANKING_WEBVIEW_API.ends_with("&myID=" + root._uid)) << root._RANKING_WEBVIEW_API;
  }
}

// The copy a floating text rising from x 320 leaves on the root clip.
std::shared_ptr<DisplayObject> floatingTextCopy(GameRoot& root, const std::string& text) {
  // The new text is taken as the last child of the root clip, so nothing else may be added to that
  // clip between the two statements.
  root.ui.animeTxtY(text, 320, 400, 0xFFFFFF, 1, -50);
  return root.ui.rootMc->getChildAt(root.ui.rootMc->numChildren() - 1);
}
double floatingTextWidth(GameRoot& root, const std::string& text) { return floatingTextCopy(root, text)->width(); }
// The copy's x is its left edge, so half the width is added to get the centre. This lets texts of
// different widths be compared with the one point they rise from.
double floatingTextCentre(GameRoot& root, const std::string& text) {
  const auto copy = floatingTextCopy(root, text);
  return copy->x + copy->width() / 2;
}
constexpr const char* kLongText = "99,999,999 DMG CRITICAL";

// The same texts are measured before and after the first frame. Before it the width is the field's
// fixed 102; after it a long text is wider and a short one narrower, which a fixed box could not
// give.
TEST(Boot, FirstFrameBuildsTheRuleTablesInTheRunsLanguageAndSetsUpTheFloatingText) {
  struct Case {
    const char* deviceLanguage;
    const char* tapRowTitle;
    const char* firstFriend;
  } cases[] = {{"en-US", "[Tap Pow]", "Tabo"}, {"ja-JP", "【タップ力】", "タボー"}};
  for (const auto& c : cases) {
    RootHarness harness{{.deviceLanguage = c.deviceLanguage}};
    // start() makes the root without running its first frame, which is why the rule tables are
    // still empty here; boot() below makes a root that has run it.
    GameRoot& before = harness.start();
    EXPECT_TRUE(before.battle._meDataArray.empty());
    EXPECT_TRUE(before.battle._friendDataArray.empty());
    EXPECT_EQ(floatingTextWidth(before, kLongText), 102) << "the field's own box, before the first frame";

    GameRoot& root = harness.boot();
    ASSERT_EQ(root.battle._meDataArray.size(), 7u) << c.deviceLanguage;
    ASSERT_EQ(root.battle._friendDataArray.size(), 33u) << c.deviceLanguage;
    EXPECT_TRUE(root.battle._meDataArray[0].getNameTxt().starts_with(c.tapRowTitle)) << c.deviceLanguage;
    EXPECT_EQ(root.battle._friendDataArray[0].charaName, c.firstFriend);
    // The tap row reads the battle's tap power at the stored level when shown: 10 + round(10^1.3) - 1.
    root.save.saveLocal("tapLv", 10);
    // 10^1.3 is about 19.95 and rounds to 20, so the row must show 10 + 20 - 1 = 29. The level was
    // changed after the table was built, so a text fixed at building time would fail.
    EXPECT_NE(root.battle._meDataArray[0].getNameTxt().find("#FF0000'>29.0 "), std::string::npos)
        << root.battle._meDataArray[0].getNameTxt();
    // The floating text now fits its words and stays centred on the point it rises from.
    EXPECT_GT(floatingTextWidth(root, kLongText), 102);
    EXPECT_LT(floatingTextWidth(root, "1"), 102);
    EXPECT_NEAR(floatingTextCentre(root, kLongText), 320, 1);
  }
}

// A stored language wins over the device's: "ja" gives Japanese on an English device. A stored
// "fr" gives English even on a Japanese device, so an unknown stored language does not fall back
// to the device's. With nothing stored, ja-JP gives Japanese and fr-FR gives English.
TEST(Boot, LanguageIsTheStoredOneElseTheDevices) {
  struct Case {
    Value storedLang;
    const char* deviceLanguage;
    bool english;
  } cases[] = {
      {Value(), "ja-JP", false}, {Value(), "en-US", true}, {Value(), "fr-FR", true}, {Value(), "", true},
      {"ja", "en-US", false},    {"en", "ja-JP", true},    {"", "ja-JP", false},   {"fr", "ja-JP", true},
  };
  for (const auto& c : cases) {
    RootHarness harness{{.deviceLanguage = c.deviceLanguage}};
    if (!c.storedLang.isUndefined()) {
      GameRoot& setup = harness.start();
      setup.save.saveLocal("lang", c.storedLang);
      ASSERT_EQ(setup.save.flushLocal(), "flushed");
    }
    // The language is settled when the root is made, so no frame has to run before the check.
    GameRoot& root = harness.start();
    EXPECT_EQ(root._isEnglish, c.english) << c.storedLang.toText() << " " << c.deviceLanguage;
  }
}

// The boot starts the system's services: the notifications the reminders need, the analytics
// under the platform's id, and the listening to leaving and returning (nobody is told before).
TEST(Boot, StartsTheSystemServicesAndListensToLeavingAndReturning) {
  struct Case {
    const char* platform;
    std::string trackingId;
  };
  // The Android id goes to the AND platform alone; the LNX row shows that another platform shares
  // the id of IOS.
  const Case cases[] = {{"AND 14", Settings{}.analyticsIdAndroid}, {"IOS 17.2", Settings{}.analyticsIdIos},
                        {"LNX 6.1", Settings{}.analyticsIdIos}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    auto reminders = std::make_shared<RecordedReminders>();
    RootHarness harness{{.deviceLanguage = "en-US", .fakeDevice = DeviceInfo{c.platform, "Maker", "OS", {}},
                         .notifications = reminders}};
    harness.start();
    EXPECT_FALSE(reminders->isRegistered());
    EXPECT_EQ(harness.appEvents.listener, nullptr);
    GameRoot& root = harness.boot();
    EXPECT_TRUE(reminders->isRegistered());
    // Comparing the whole list also proves that the analytics were started once and not again
    // under another id.
    EXPECT_EQ(harness.fake.analytics->startedWith, std::vector<std::string>{c.trackingId});
    ASSERT_NE(harness.appEvents.listener, nullptr);

    harness.appEvents.listener->onDeactivate();
    EXPECT_FALSE(root._isActivate);
    EXPECT_EQ(reminders->pending().size(), 15u) << "the leaving steps ran";
    harness.appEvents.listener->onActivate();
    EXPECT_TRUE(root._isActivate);
    EXPECT_TRUE(harness.appEvents.listener->onKeyDownNative(SystemKey::Back)) << "Back does not close the game";
    EXPECT_FALSE(harness.appEvents.listener->onKeyDownNative(SystemKey::Other));
  }
}

// The whole address must match the pattern. Its r field is a fraction such as 0.52 that changes
// from run to run, so it is matched by shape, while the address for saving ends in a fixed r=1.
TEST(Boot, AddressesComeFromTheSettings) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  GameRoot& root = harness.boot();
  EXPECT_EQ(root.server._DOMAIN, Settings{}.serverBase + "pikorin/");
  EXPECT_EQ(root._RANKING_SAVE_API, root.server._DOMAIN + "api/ranking/saveRanking.php?r=1");
  EXPECT_TRUE(std::regex_match(root._RANKING_WEBVIEW_API,
                               std::regex(R"(.*pikorin/api/ranking/showRanking\.php\?r=0\.\d+&_so_data\.devID=abc)"
                                          R"(&ver=[0-9.]+&isEnglish=true&myID=\d{6}-\d{4}-\d{4})")))
      << root._RANKING_WEBVIEW_API;
}

// A second connection holds SQLite's write lock, so the boot can read the save but its flush
// fails. The player is told, and the game goes on with the values in memory. Once the lock is
// gone, leaving writes the boot's values together with the later coin.
TEST(Boot, FailedBootFlushShowsLowCapacityAndLeavingWritesItLater) {
  RootHarness harness{{.deviceLanguage = "en-US"}};
  harness.start().save.flushLocal();  // makes the file
  sqlite3* other = nullptr;
  sqlite3_open(harness.savePath().c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  GameRoot& root = harness.boot();
  ASSERT_TRUE(closeFirstRunNameScreen(root, harness.clock));
  ASSERT_EQ(harness.dialogs().size(), 2u);
  EXPECT_TRUE(harness.dialogs()[0].starts_with("Low capacity"));
  EXPECT_EQ(harness.dialogs()[1], introDialogText(true)) << "the battle starts all the same";
  EXPECT_EQ(root.save.loadNumLocal("bootCount"), 1);
  EXPECT_FALSE(root._uid.empty());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  root.save.saveLocal("coin", 77);
  root.leave();
  // A separate store opened on the file sees what is on the disk, not what the root still holds in
  // memory.
  SaveStore disk(harness.savePath(), harness.clock);
  EXPECT_EQ(disk.load("coin").asNumber(), 77);
  EXPECT_EQ(disk.load("bootCount").asNumber(), 1);
  EXPECT_EQ(disk.load("uid").asText(), root._uid);
}

// Puts a new file with text in place of the save, as one copied over it between two runs. The
// harness's root holds the old file open and writes its journal back into it when dropped, so
// the old file and its journal are unlinked first: that write goes to the old file, not the new.
void replaceSaveFile(RootHarness& harness, const std::string& text) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(harness.savePath() + suffix);
  std::ofstream(harness.savePath()) << text;
}

// The damaged file is moved aside under a new name and an empty save takes its place, so this boot
// is a first run. The dialog about the damage comes before the intro and has to name the moved
// file, as the player could not find it otherwise.
TEST(Boot, DamagedSaveIsKeptAsideAndThePlayerIsToldInTheirLanguage) {
  for (const char* language : {"en-US", "ja-JP"}) {
    RootHarness harness{{.deviceLanguage = language}};
    replaceSaveFile(harness, "not a save at all, just some text");
    GameRoot& root = harness.boot();
    ASSERT_TRUE(closeFirstRunNameScreen(root, harness.clock));
    ASSERT_EQ(harness.dialogs().size(), 2u);
    const std::string told = harness.dialogs()[0];
    EXPECT_EQ(harness.dialogs()[1], introDialogText(std::string(language) == "en-US")) << "the new game's intro";
    const std::string& movedTo = root.save.store().openReport().movedTo;
    EXPECT_FALSE(movedTo.empty());
    EXPECT_NE(told.find(movedTo), std::string::npos) << told;
    EXPECT_EQ(told.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(told.starts_with("セーブデータ"), std::string(language) == "ja-JP") << told;
    EXPECT_TRUE(std::filesystem::exists(harness.dir.file(movedTo)));
    EXPECT_TRUE(root._isFirstBoot);  // a new save begins
    EXPECT_EQ(SaveStore(harness.savePath(), harness.clock).load("bootCount").asNumber(), 1);
  }
}

TEST(Boot, TallScreensOfTheSystemBarsShapeMoveTheGameFortyPointsDown) {
  struct Case {
    int w, h;
    double shift;
  };
  // The shift depends on the shape, not on height alone. 1776/1080 and 1184/720 are both about
  // 1.64 and move the game; the taller 1136/640, about 1.78, and the shorter 960/640, 1.5, leave
  // it in place.
  for (const Case c : {Case{1080, 1776, 40}, {720, 1184, 40}, {640, 1136, 0}, {640, 960, 0}}) {
    RootHarness h({.screenWidth = c.w, .screenHeight = c.h});
    GameRoot& root = h.boot();
    EXPECT_EQ(root.ui.rootMc->y, c.shift) << c.w << " x " << c.h;
    // The root keeps the shift in dy as well as in the clip's y, and the two have to agree.
    EXPECT_EQ(root.dy, c.shift) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace pikorin
