// The loopback server's side of the betting game: its time with the day key, today's rankers
// from the stored scores until bets close, the final ranking from 00:30 of the next day, the
// marked cheaters and the bet log.
#include <gtest/gtest.h>

#include "betting_fixture.h"

namespace pikorin {
namespace {

using testing::BetRun;
using testing::kJapanMidnight;

// Each test gets its own BetRun, and requests go through the program's own server client, so
// requests and replies take the route the game uses.
class CasinoServer : public ::testing::Test {
 protected:
  BetRun run;

  // Runs frames until one of the two callbacks has fired, since both write to locals of this call.
  // A failed request also ends the wait and returns "", the same as an empty body.
  std::string post(const std::string& name, Record form = {}) {
    std::string reply;
    bool ended = false;
    run.root().server.loadTxt(
        run.h.domain() + "api/casino/" + name + ".php",
        [&](const std::string& t, int) {
          reply = t;
          ended = true;
        },
        [&](std::optional<std::string>) { ended = true; }, std::make_shared<Record>(std::move(form)), true);
    EXPECT_TRUE(run.h.runFramesUntil([&] { return ended; })) << name;
    return reply;
  }
  // The third value is kept 5 above progress, so a ranking that used it would show 75 where the
  // tests expect 70.
  void score(const std::string& uid, long long progress, long long day) {
    run.h.server->setScore({uid, day, progress + 5, progress, 0, "N" + uid, 4, 2});
  }
};

TEST_F(CasinoServer, TellsItsTimeWithTheJapanDayKey) {
  run.serverAt(23.5);
  const std::string reply = post("load_yosou_time");
  const auto nl = reply.find('\n');
  ASSERT_NE(nl, std::string::npos);
  // Only the first line is encrypted; the day key after the newline is compared as plain text.
  EXPECT_EQ(run.root().server.Decrypt(reply.substr(0, nl)), std::to_string(kJapanMidnight + 23 * 3600 + 1800));
  EXPECT_EQ(reply.substr(nl + 1), "20231115");
}

TEST_F(CasinoServer, RanksTodaysPlayersByProgressUntilBetsClose) {
  const long long today = run.h.server->today();
  score("a", 30, today);
  score("b", 70, today);
  score("c", 99, today - 1);  // yesterday's
  // 21.99 is 21:59:24, the last minute of betting; 22 exactly is already closed.
  run.serverAt(21.99);
  EXPECT_EQ(post("load_casino_ranker"),
            "Nb\t1\t20231115\tb\t\t\t\t\t\t70\t4\t2\n"
            "Na\t2\t20231115\ta\t\t\t\t\t\t30\t4\t2\n");
  run.serverAt(22);
  EXPECT_EQ(post("load_casino_ranker"), "TIME-OUT");
}

TEST_F(CasinoServer, GivesTheFinalRankingFromHalfPastMidnightAndYesterdaysToo) {
  const long long today = run.h.server->today();
  score("a", 30, today);
  score("b", 70, today);
  run.h.server->markCheater("x");
  const Record ask{{"yosouStr", "20231115"}, {"bet_uid", "a"}};
  const std::string fixed = "Nb\t1\t20231115\tb\t\t\t\t\t\t70\t4\t2\nNa\t2\t20231115\ta\t\t\t\t\t\t30\t4\t2\n";
  const struct Case {
    // Hours past 24 run into the next day: 24.49 is 00:29:24, just before the ranking is fixed.
    double japanHours;
    Record form;
    std::string reply;
  } cases[] = {{23, ask, ""},
               {24.49, ask, ""},
               {24.5, ask, fixed},
               {24.5, {{"yosouStr", "20231115"}, {"bet_uid", "x"}}, "CHEAT"},
               {24.5, {{"yosouStr", "not a day"}, {"bet_uid", "a"}}, ""}};
  for (const Case& c : cases) {
    run.serverAt(c.japanHours);
    EXPECT_EQ(post("load_yosou_result", c.form), c.reply) << c.japanHours;
  }
  // A score sent after the ranking was fixed changes neither the result nor yesterday's ranking.
  score("c", 500, today);
  // The clock still stands at 24.5 from the last case. Ranked afresh, c's 500 would come before
  // b's 70.
  EXPECT_EQ(post("load_yosou_result", ask), fixed);
  EXPECT_EQ(post("load_yesterday_ranking"), fixed);
}

TEST_F(CasinoServer, KeepsTheBetLog) {
  EXPECT_EQ(post("save_yosou_log", {{"line", "1\t3\tme\tMe\tP\t2\t0"}, {"isCoin", true}}), "");
  const auto log = run.h.server->betLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].line, "1\t3\tme\tMe\tP\t2\t0");
  // The line names "me" and the form has no uid, so the logged uid is not taken from either.
  EXPECT_EQ(log[0].uid, testing::kOwnUid);
  EXPECT_TRUE(log[0].isCoin);
  // No serverAt call here: the fixture's clock starts at 10:00 Japan time.
  EXPECT_EQ(log[0].time, kJapanMidnight + 10 * 3600);
}

}  // namespace
}  // namespace pikorin
