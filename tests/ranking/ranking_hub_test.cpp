// The hub of the Ranking tab: its three states with the pending bet written out, its frames
// chosen once a run, and its ranking button keeping the first opening's arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ranking_fixture.h"

namespace pikorin {
namespace {

using testing::RankingRun;

struct Shown {
  bool bet, state, result;
  bool operator==(const Shown&) const = default;
};
Shown shown(Ranking& r) {
  return {r.casino->getChildByName("BtnRankingYosou")->visible, r.casino->getChildByName("state_txt")->visible,
          r.casino->getChildByName("BtnYosouResult")->visible};
}

TEST(RankingHub, ShowsNoBetAPendingBetOrItsResult) {
  struct Case {
    const char* name;
    const char* language;
    std::vector<std::pair<const char*, Value>> bet;
    bool resultDaySeen;
    Shown expected;
    const char* state;  // the pending bet's text, when shown
  };
  const Case cases[] = {
      {"no bet", "en-US", {}, false, {true, false, false}, nullptr},
      {"gem bet", "en-US",
       {{"betGem", 3}, {"betName", "Tabo"}, {"betRank", 2}, {"betRate", 2.5}, {"betDate", "23/11/15"}}, false, {false, true, false},
       "■You betted today's event ranking result to <font size='12'>\n</font><font color='#FF0000' size='30'>Tabo Rank "
       "2\ngem 3 x Rate 2.5 (8）</font><font size='12'>\n</font>\n<font size='22'>Result announcement after tommorrow "
       "00:30～01:00.\nDecimal point will be rounded.</font>"},
      {"coin bet", "ja-JP",
       {{"betCoin", 100}, {"betName", "ギコ"}, {"betRank", 7}, {"betRate", 1.5}, {"betDate", "23/11/15"}}, false, {false, true, false},
       "■本日のイベントランキング結果を<font size='12'>\n</font><font color='#FF0000' size='30'>ギコ\n7位(1.5倍）</font><font "
       "size='12'>\n</font>で予想中！\n\n<font size='22'>※24時半～25時ごろ確定します。\n※小数点は四捨五入されます</font>"},
      {"result day", "en-US", {{"betGem", 3}, {"betRate", 2}}, true, {false, false, true}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankingRun run(12, {.deviceLanguage = c.language});
    // The server's day is the bet's day: the result-day check leaves the bet pending.
    run.h.server->setFixedTime(static_cast<long long>(testing::kMidnightMs / 1000) + 12 * 3600);
    for (const auto& [key, value] : c.bet) run.h->save.saveLocal(key, value);
    run.ranking()._isOKResultTime = c.resultDaySeen;
    run.pressTab("Ranking");
    EXPECT_TRUE(run.ranking().casino->visible);
    EXPECT_TRUE(shown(run.ranking()) == c.expected);
    if (c.state) {
      EXPECT_EQ(run.ranking().casino->child<TextField>("state_txt")->htmlText(), c.state);
    }
    // The tab already chosen does not open the hub again.
    run.ranking().casino->visible = false;
    run.pressTab("Ranking");
    EXPECT_FALSE(run.ranking().casino->visible);
  }
}

TEST(RankingHub, FramesAreChosenAtTheRunsFirstOpening) {
  RankingRun run;
  run.h->save.saveLocal("betGem", 3);
  run.pressTab("Ranking");
  run.pressTab("Home");
  run.h->save.saveLocal("betGem", 0);
  run.h->save.saveLocal("betCoin", 50);
  run.pressTab("Ranking");
  auto yosou = run.ranking().casino->child<Clip>("BtnRankingYosou");
  EXPECT_EQ(yosou->child<Clip>("Icon")->currentFrame(), 1) << "the gem of the first opening";
  EXPECT_EQ(yosou->child<Clip>("Txt")->currentFrame(), 1);
  EXPECT_EQ(run.ranking().casino->child<Clip>("BtnYosouResult")->child<Clip>("Icon")->currentFrame(), 1);
  EXPECT_EQ(run.ranking().casino->child<Clip>("Title")->currentFrame(), 2) << "English";
}

// The first opening's delay stays with the ranking button: its page comes that much later.
TEST(RankingHub, TheRankingButtonKeepsTheFirstOpeningsArguments) {
  RankingRun run;
  run.ranking().showRanking(nullptr, false, 2);
  run.ranking().showRanking();
  run.press(run.ranking().casino->getChildByName("BtnRankingShow"));
  run.run(1.5);
  EXPECT_FALSE(run.h->web.disposeRanking) << "no page yet";
  run.run(0.5);
  EXPECT_TRUE(run.h->web.disposeRanking);
}

}  // namespace
}  // namespace pikorin
