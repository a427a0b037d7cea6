// Yesterday's event result against the loopback server: the day's file name, the player's rank
// and prize, the failures that leave the day to ask again, one request per day; and the coin
// effects of the rewards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_fixture.h"
#include "ranking/event_result.h"
#include "ranking/ranking_fixture.h"

namespace pikorin {
namespace {

using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::RankingRun;
using testing::ScopedTimeZone;

constexpr const char* kEventPath = "api/ranking/getEventRanker.php";
// 2026-03-14 12:00 UTC: yesterday's log is 26d71event.log.
constexpr double kMarch14 = 1'773'489'600;
constexpr const char* kMarch14Log = "26d71event.log";

double unixOf(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return static_cast<double>(std::mktime(&t));
}

TEST(EventLogFileName, NamesYesterdayByTheLocalDayOfTheYear) {
  ScopedTimeZone zone("JST-9");
  struct Case {
    int year, month, day;
    const char* name;
  };
  for (const Case c : {Case{2026, 3, 14, "26d71event.log"}, Case{2027, 1, 1, "27d-1event.log"},
                       Case{2027, 1, 2, "27d0event.log"}, Case{2028, 3, 1, "28d59event.log"}})
    EXPECT_EQ(getEventLogFileName(unixOf(c.year, c.month, c.day)), c.name) << c.name;
  // Just after local midnight is already the new day, whatever the UTC date says.
  EXPECT_EQ(getEventLogFileName(unixOf(2026, 3, 14) - 12 * 3600 + 60), "26d71event.log");
}

TEST(EventPrizeReading, PaysOnlyWholeFiniteNumbersOfZeroOrMore) {
  struct Case {
    const char* field;
    const char* type;
    std::optional<double> whole;
  };
  for (const Case c : {Case{"gem:3", "gem", 3.0}, Case{" coin : 5 \r", "coin", 5.0}, Case{"drink:2.9", "drink", 2.0},
                       Case{"gem:-1", "gem", std::nullopt}, Case{"gem:inf", "gem", std::nullopt},
                       Case{"gem:abc", "gem", std::nullopt}, Case{"gem:", "gem", std::nullopt},
                       Case{"gem", "gem", std::nullopt}}) {
    const EventPrize prize = readEventPrize(c.field);
    EXPECT_EQ(prize.type, c.type) << c.field;
    EXPECT_EQ(prize.whole, c.whole) << c.field;
  }
}

// A later run against the loopback server at the server time given; the stage stands still.
class EventResult : public ::testing::Test {
 protected:
  EventResult() {
    run.root().leave();  // the first run ends: the next server times may bring an event result
    uid = run.h->save.loadLocal("uid").toText();
  }
  // One ranker line of 13 fields: name, rank, date, uid, five unread, score, avatar, body, prize.
  static std::string line(const std::string& name, const std::string& lineUid, const std::string& prize) {
    return name + "\t1\t0\t" + lineUid + "\t\t\t\t\t\t50\t3\t1\t" + prize;
  }
  // A server time reply on a new ask (both clocks move past the ask's 10 s guard).
  void serverTime(double unixSec = kMarch14) {
    run.h.server->setFixedTime(static_cast<std::int64_t>(unixSec));
    run.h.frame(11'000);  // the tweens see the time pass before the ask
    run.root().server.loadTime(nullptr);
    run.run(0.1);
  }
  std::size_t asks() { return run.requestsTo(kEventPath).size(); }
  std::string stored() { return run.h->save.loadLocal("checkedEventResultDate").toText(); }
  std::string topDialog() {
    const auto texts = run.h.dialogs();
    return texts.empty() ? "" : texts.back();
  }

  RankingRun run{12, testing::RootOptions{.deviceLanguage = "en-US"}};
  std::string uid;
};

TEST_F(EventResult, TheThirdListedPlayerAmongBlankLinesGetsGemsBeforeTheDialog) {
  run.h.server->setEventLog(kMarch14Log, line("a", "u1", "coin:1") + "\n\n \t\n" + line("b", "u2", "coin:1") +
                                             "\n\u3000\n" + line("me", uid, "gem:3") + "\n" + line("c", "u3", "gem:1"));
  run.h->save.saveLocal("gem", 4);
  serverTime();
  EXPECT_EQ(run.h->save.loadNumLocal("gem"), 7);
  EXPECT_THAT(topDialog(), HasSubstr("Rank3!!"));
  EXPECT_THAT(topDialog(), HasSubstr("You get Gem x3!!"));
  EXPECT_EQ(run.requestsTo(kEventPath)[0].formField("logFileName"), kMarch14Log);
  answerTopDialog(run.root(), run.h.clock, "BtnClose");
  EXPECT_EQ(run.h->save.loadNumLocal("gem"), 7);
  EXPECT_EQ(stored(), kMarch14Log);
}

// coin:5 at stage 37 pays five enemies of the stage base 40 with ten clips, when the dialog closes.
TEST_F(EventResult, ACoinPrizePaysOnCloseWithTenClips) {
  run.h.server->setEventLog(kMarch14Log, line("me", uid, "coin:5"));
  run.root().battle._stageNo = 37;
  run.h->save.saveLocal("coin", 0);
  serverTime();
  EXPECT_THAT(topDialog(), HasSubstr("You get 5 enemy's coin!!"));
  EXPECT_EQ(run.h->save.loadLocal("coin").toNumber(), 0);
  const std::size_t before = run.root().battle._coinArrayIndex;
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(run.h->save.loadLocal("coin").toNumber(), 1485);
  EXPECT_EQ(run.root().battle._coinArrayIndex, before + 10);
}

// What each kind of prize says and pays: gems and tickets before the dialog, drinks when it
// closes; a number that is no whole count of 0 or more, or an unknown kind, pays nothing.
TEST(EventPrizes, EachKindSaysAndPaysItsPrize) {
  struct Case {
    const char* prize;
    const char* text;
    const char* key;
    double beforeClose, afterClose;
  };
  const Case cases[] = {
      {"gem:3", "You get Gem x3!!", "gem", 3, 3},
      {"rGacha:2", "You get Rare Lottery ticket(not puchi) x2!!", "item_freeGacya", 2, 2},
      {"drink:3", "You get Super Drink x3!!", "item_drink", 0, 3},
      {"gem:-2", "You get Gem x0!!", "gem", 0, 0},
      {"drink:many", "You get Super Drink x0!!", "item_drink", 0, 0},
      {"star:7", "You get star x7!!", "gem", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prize);
    RankingRun run{12, testing::RootOptions{.deviceLanguage = "en-US"}};
    run.root().leave();
    const std::string uid = run.h->save.loadLocal("uid").toText();
    run.h.server->setEventLog(kMarch14Log, "me\t1\t0\t" + uid + "\t\t\t\t\t\t50\t3\t1\t" + c.prize);
    const double start = run.h->save.loadLocal(c.key).toNumber();
    const double held = std::isnan(start) ? 0 : start;
    run.h.server->setFixedTime(static_cast<std::int64_t>(kMarch14));
    run.h.frame(11'000);
    run.root().server.loadTime(nullptr);
    run.run(0.1);
    ASSERT_FALSE(run.h.dialogs().empty());
    EXPECT_THAT(run.h.dialogs().back(), HasSubstr(c.text));
    EXPECT_EQ(run.h->save.loadLocal(c.key).toNumber() - held, c.beforeClose);
    answerTopDialog(run.root(), run.h.clock, "BtnOK");
    const double now = run.h->save.loadLocal(c.key).toNumber();
    EXPECT_EQ((std::isnan(now) ? 0 : now) - held, c.afterClose);
  }
}

// Error pages, a failing status and a dropped connection are no ranking: nothing is stored, and
// the next server time asks again.
TEST_F(EventResult, AFailedReplyStoresNoDate) {
  struct Case {
    const char* what;
    server::CannedReply reply;
  };
  const Case cases[] = {
      {"error page", {.status = 200, .body = "<html><title>Internal Server Error</title></html>"}},
      {"status 500", {.status = 500, .body = line("me", "x", "gem:3")}},
      {"dropped", {.body = line("me", "x", "gem:3") + "\n" + line("me", "x", "gem:3"), .dropConnection = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.h.server->scriptReply(kEventPath, c.reply);
    const std::size_t before = asks();
    serverTime();
    EXPECT_EQ(asks(), before + 1);
    EXPECT_FALSE(run.h->save.isExistLocal("checkedEventResultDate"));
  }
}

TEST_F(EventResult, ADayIsAskedOnce) {
  run.h.server->setEventLog(kMarch14Log, line("other", "u1", "gem:3"));
  serverTime();
  serverTime();
  EXPECT_EQ(asks(), 1u);
  EXPECT_TRUE(run.h.dialogs().empty()) << "an unlisted player sees nothing";
  serverTime(kMarch14 + 86'400);
  EXPECT_EQ(asks(), 2u);
}

TEST_F(EventResult, ASlowReplyWithASecondServerTimePaysOnce) {
  run.h.server->setEventLog(kMarch14Log, line("me", uid, "gem:3"));
  run.h.server->scriptReply(kEventPath, {.body = line("me", uid, "gem:3"), .delayMs = 400});
  run.h->save.saveLocal("gem", 0);
  run.h.server->setFixedTime(static_cast<std::int64_t>(kMarch14));
  run.h.frame(11'000);  // the tweens see the time pass before the ask
  run.root().server.loadTime(nullptr);
  run.h.runFramesUntil([&] { return !run.requestsTo(kEventPath).empty(); });
  serverTime();
  run.run(0.6);
  EXPECT_EQ(asks(), 1u);
  EXPECT_EQ(run.h->save.loadNumLocal("gem"), 3);
}

TEST(EventResultFirstBoot, AFirstBootAsksNothing) {
  RankingRun run;
  run.h.server->setFixedTime(static_cast<std::int64_t>(kMarch14));
  run.h.frame(11'000);  // the tweens see the time pass before the ask
  run.root().server.loadTime(nullptr);
  run.run(0.2);
  EXPECT_FALSE(run.requestsTo("api/time.php").empty());
  EXPECT_TRUE(run.requestsTo(kEventPath).empty());
}

// The counter follows each clip's share of the gain: 1/5, 1/4, 1/3, 1/2 and the whole.
TEST(CoinEffects, AddCoinAnimeShowsALargerShareAsEachClipArrives) {
  testing::BattleRun run(testing::RootOptions{.deviceLanguage = "en-US"});
  run.laterRun({{"coin", 1000}});
  run.root().ranking.addCoinAnime(100, "", 5);
  EXPECT_EQ(run.h->save.loadLocal("coin").toNumber(), 1100);
  const auto counter = run.battle()._p->child<TextField>("coin_txt");
  std::vector<std::string> shown;
  for (int f = 0; f < 60 * 4; ++f) {
    run.h.frame();
    if (shown.empty() || shown.back() != counter->text()) shown.push_back(counter->text());
  }
  EXPECT_THAT(shown, ::testing::ElementsAre(::testing::_, "1,020", "1,025", "1,034", "1,050", "1,100"));
}

TEST(CoinEffects, TheLastOfFiftyFourCoinsStartsAfterFourPointTwoFourSeconds) {
  testing::BattleRun run;
  run.laterRun();
  std::vector<std::shared_ptr<Clip>> made;
  const auto dispose = run.root().ranking.animeCoinFerver(54, [&made] {
    made.push_back(std::make_shared<Clip>());
    return made.back();
  });
  ASSERT_EQ(made.size(), 54u);
  run.h.run(4.22);
  EXPECT_FALSE(made.back()->visible);
  EXPECT_TRUE(made[52]->visible);
  run.h.run(0.04);
  EXPECT_TRUE(made.back()->visible);
  dispose();
  EXPECT_FALSE(made.back()->parent());
}

}  // namespace
}  // namespace pikorin
