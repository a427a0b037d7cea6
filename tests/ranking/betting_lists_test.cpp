// Today's rankers and the rank list against the loopback server: who gets which place, the base
// rank a pick's rates come from, and the closing hour at the list and at the final OK.
#include <gtest/gtest.h>

#include <regex>

#include "betting_fixture.h"

namespace pikorin {
namespace {

using testing::BetRun;
using testing::kOwnUid;
using testing::rankerLine;
using testing::rankerReply;

// The places today's rows show, top first.
std::vector<int> shownPlaces(BetRun& run) {
  std::vector<int> places;
  const std::regex place("Now rank ([0-9]+)\\.");
  for (const std::string& text : run.rowTexts()) {
    std::smatch m;
    if (std::regex_search(text, m, place)) places.push_back(std::stoi(m[1]));
  }
  return places;
}

std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(BetLists, TodaysPlacesLeaveOutThePlayerAndBlankLinesUpTo102) {
  const std::string ownAtThird = rankerLine("P1", "u1") + "\n" + rankerLine("P2", "u2") + "\n" + rankerLine("Me", kOwnUid) + "\n" +
               rankerLine("P4", "u4") + "\n";
  std::string ownAt50 = rankerReply(150);
  ownAt50.replace(ownAt50.find("\tu50\t"), 4, "\t" + std::string(kOwnUid));
  const struct Case {
    const char* name;
    std::string reply;
    std::vector<int> places;
  } cases[] = {
      {"own line third", ownAtThird, {1, 2, 4}},
      {"150 rankers", rankerReply(150), range(1, 102)},
      {"150 with the player", ownAt50, [] {
         auto v = range(1, 102);
         v.erase(v.begin() + 49);
         return v;
       }()},
      {"blank line", rankerLine("P1", "u1") + "\n \r\n" + rankerLine("P2", "u2") + "\n", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BetRun run;
    run.answer("load_casino_ranker", c.reply);
    run.openRankers("BtnOK");
    EXPECT_EQ(shownPlaces(run), c.places);
  }
}

// The base rank row pays 1.1: yesterday's place when the ranker has one, where every line
// counts, else today's.
TEST(BetLists, RatesStartFromYesterdaysPlaceCountingBlankLines) {
  const std::string today = rankerLine("P1", "u1") + "\n\n" + rankerLine("P2", "u2") + "\n";
  const struct Case {
    const char* name;
    int row;  // the pick in today's list
    int baseRank;
  } cases[] = {{"in yesterday's ranking after a blank line", 0, 3}, {"not in yesterday's ranking", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BetRun run;
    run.answer("load_casino_ranker", today);
    run.answer("load_yesterday_ranking", rankerLine("Y1", "y1") + "\n \n" + rankerLine("P1", "u1") + "\n");
    run.openRankers("BtnOK");
    run.pickRow(c.row);
    const auto rows = run.rowTexts();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[c.baseRank - 1], "<font size='28'>" + std::to_string(c.baseRank) +
                                        " … <font color='#FF0000'>x1.1</font></font>");
    EXPECT_NE(rows[c.baseRank - 2].find("x1.2"), std::string::npos);
  }
}

// The tenth ranker of a coin bet: first place pays 2.9, or 1.5 when the settings cap that ranker.
TEST(BetLists, TheSettingsCapTheRatesOfTheirRankers) {
  for (const bool capped : {false, true}) {
    SCOPED_TRACE(capped);
    Settings settings;
    if (capped) settings.rateCapUids = {"u10"};
    BetRun run("en-US", settings);
    run.answer("load_casino_ranker", rankerReply(10));
    run.openRankers("BtnCancel");
    run.pickRow(9);
    const auto rows = run.rowTexts();
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0].find(capped ? "x1.5<" : "x2.9<"), std::string::npos) << rows[0];
  }
}

TEST(BetLists, TheListAnswersTimeOutWithSpaceAroundIt) {
  BetRun run("ja-JP");
  run.answer("load_casino_ranker", "  TIME-OUT\r\n");
  run.openRankers("BtnCancel");
  EXPECT_EQ(run.openList(), nullptr);
  EXPECT_EQ(run.topText(), "予想は22時まで可能です。\nまた明日チャレンジしてください。");
}

TEST(BetLists, BetsCloseAtTwentyTwoJapanTime) {
  for (const double hour : {22 - 1 / 3600.0, 22.0}) {
    SCOPED_TRACE(hour);
    BetRun run;
    run.answer("load_casino_ranker", rankerReply(3));
    run.openRankers("BtnClose");  // the bet type dialog's close starts a coin bet: no stake asked
    run.pick(0, 0);
    run.serverAt(hour);
    run.answerTop("BtnOK");
    const bool open = hour < 22;
    EXPECT_EQ(run.betPending(), open);
    if (!open) {
      EXPECT_EQ(run.topText(), "Out of service time..\nYou can bet until 22PM(in Japan time)\nSee you tommorow.");
    }
  }
}

}  // namespace
}  // namespace pikorin
