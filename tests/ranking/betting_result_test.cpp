// The result of a pending bet against the loopback server: hits paid in gems or coins, misses
// with their buttons, the rescue offer, the cheater refund, and the answers that settle nothing.
#include <gtest/gtest.h>

#include "betting_fixture.h"

namespace pikorin {
namespace {

using testing::BetRun;
using testing::kDayKey;
using testing::rankerLine;

// The day's final ranking with P3 (u3) at place.
void rankingWithP3At(BetRun& run, int place) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 5; ++i) lines.push_back(i == place ? rankerLine("P3", "u3") : rankerLine("X", "x" + std::to_string(i)));
  run.h.server->setRanking(kDayKey, lines);
}

// The Ranking tab at 01:00 of the next day, then its result button.
void askResult(BetRun& run) {
  run.serverAt(25);
  run.pressTab("Ranking");
  run.press(run.ranking().casino->getChildByName("BtnYosouResult"));
}

TEST(BetResult, AHitPaysGemsOrHoursOfCoins) {
  const struct Case {
    int stake;  // 0: a coin bet
    double rate;
    int gemsWon, coinsWon;
  } cases[] = {{10, 2.5, 25, 0}, {3, 1.5, 5, 0}, {0, 2.3, 0, 9522}, {0, 1.1, 0, 4554}, {0, 4.1, 0, 16974}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    BetRun run;
    run.h->battle._stageNo = 5;
    run.h->save.saveLocal("gem", 40);
    run.h->save.saveLocal("gem2", 2);
    run.pendingBet(c.stake, c.rate);
    rankingWithP3At(run, 3);
    const double coins = run.coin();
    askResult(run);
    EXPECT_EQ(run.gem(), 40 + c.gemsWon);
    EXPECT_EQ(run.h->save.loadNumLocal("gem2"), 2 + c.gemsWon);
    EXPECT_EQ(run.coin(), coins + c.coinsWon);
    EXPECT_NE(run.topText().find("Congratulations!"), std::string::npos);
    EXPECT_EQ(run.buttonLabel("BtnOK"), "Retry");
    EXPECT_FALSE(run.betPending());
    const auto log = run.h.server->betLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].line.substr(0, 2), "2\t");
    // Retry opens the bet type dialog at once, over the hub with its bet button back.
    run.answerTop("BtnOK");
    EXPECT_EQ(run.topText(), "You can select bet type!");
    EXPECT_TRUE(run.ranking().casino->getChildByName("BtnRankingYosou")->visible);
  }
}

TEST(BetResult, AMissShowsTheResultAndOffersARescueFromFiveGems) {
  const struct Case {
    int stake, place;
    const char* result;
    const char* button;
  } cases[] = {{4, 5, "Rank 5..", "Retry"}, {5, 0, "Rank out of rank..", "<font size='24'>Miracle!</font>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stake);
    BetRun run;
    run.h->save.saveLocal("gem", 20);
    run.pendingBet(c.stake, 2.5);
    rankingWithP3At(run, c.place);
    askResult(run);
    EXPECT_EQ(run.gem(), 20);
    EXPECT_EQ(run.topText(), std::string("Expectation is out..\n\nYou expected 2023/11/15's event ranking, P3 is Rank 3\n "
                                         "but result is ") + c.result);
    EXPECT_EQ(run.buttonLabel("BtnOK"), c.button);
    EXPECT_FALSE(run.betPending());
  }
}

// The offer for a lost 5 at 2.5: 13 reward gems for 7 gems not won by betting.
TEST(BetRescue, PaysWithGemsNotWonOrIsRefusedAndComesBack) {
  for (const int won : {13, 14}) {
    SCOPED_TRACE(won);
    BetRun run;
    run.h->save.saveLocal("gem", 20);
    run.h->save.saveLocal("gem2", won);  // 7, then 6 gems not won by betting
    run.pendingBet(5, 2.5);
    rankingWithP3At(run, 1);
    askResult(run);
    run.answerTop("BtnOK");
    const std::string offer = run.topText();
    EXPECT_NE(offer.find("<font color='#FFFF00'>13</font> reward gem(s)"), std::string::npos) << offer;
    EXPECT_NE(offer.find("<font color='#00FFFF'>7</font> pre-expect-gem(s)"), std::string::npos);
    EXPECT_FALSE(run.h->battle._p->visible);
    run.answerTop("Btn2");
    if (won == 13) {
      EXPECT_EQ(run.gem(), 26);
      EXPECT_EQ(run.h->save.loadNumLocal("gem2"), 26);
      EXPECT_NE(run.topText().find("Result gem 20→13→<font color='#FFFF00'>26</font>"), std::string::npos);
    } else {
      EXPECT_EQ(run.gem(), 20);
      EXPECT_EQ(run.topText(), "Pre-expect-gem is not enough.\n\nNeeds pre-expect-gem x<font color='#FFFF00'>7</font>\nNow "
                               "pre-expect-gem x<font color='#00FFFF'>6</font>");
      run.answerTop("BtnOK");
      EXPECT_EQ(run.topText(), offer);
    }
  }
}

// Whichever way the offer is left, the battle screen is as the offer found it.
TEST(BetRescue, LeavingTheOfferGivesTheBattleScreenBack) {
  for (const char* way : {"Btn1", "BtnClose"}) {
    for (const bool battleShown : {true, false}) {
      SCOPED_TRACE(std::string(way) + (battleShown ? " over the battle" : " over the hub"));
      BetRun run;
      run.h->save.saveLocal("gem", 20);
      run.pendingBet(6, 2);
      rankingWithP3At(run, 1);
      askResult(run);
      if (battleShown) run.pressTab("Home");  // the result came late, over a battle tab
      const bool before = run.h->battle._p->visible;
      ASSERT_EQ(before, battleShown);
      run.answerTop("BtnOK");
      EXPECT_FALSE(run.h->battle._p->visible);
      run.answerTop(way);
      EXPECT_EQ(run.h->battle._p->visible, before);
      EXPECT_EQ(run.top(), nullptr);
    }
  }
}

TEST(BetResult, ACheaterVoidsTheBetAndGivesTheGemStakeBack) {
  const struct Case {
    int stake;
    const char* text;
  } cases[] = {{8, "Your expected user is cheat player..\nWe refunded you gem x8."}, {0, "Your expected user is cheat player.."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stake);
    BetRun run;
    run.h->save.saveLocal("gem", 12);
    run.h->save.saveLocal("gem2", 3);
    run.pendingBet(c.stake, 2);
    run.h.server->markCheater("u3");
    const double coins = run.coin();
    askResult(run);
    EXPECT_EQ(run.topText(), c.text);
    EXPECT_EQ(run.gem(), 12 + c.stake);
    EXPECT_EQ(run.h->save.loadNumLocal("gem2"), 3);
    EXPECT_EQ(run.coin(), coins);
    EXPECT_FALSE(run.betPending());
  }
}

// Answers that cannot settle the bet: the ranking not fixed yet, a failed request, a restored bet
// without its ranker's id.
TEST(BetResult, AnswersThatCannotSettleKeepOrRefundTheBet) {
  {
    SCOPED_TRACE("not fixed yet at 00:10");
    BetRun run;
    run.pendingBet(4, 2);
    rankingWithP3At(run, 3);  // what the server will give once the ranking is fixed at 00:30
    run.serverAt(24 + 10 / 60.0);
    run.pressTab("Ranking");
    run.press(run.ranking().casino->getChildByName("BtnYosouResult"));
    EXPECT_EQ(run.topText(), "The result is not fixed yet.\nPlease check again after 01:00 (Japan time).");
    EXPECT_TRUE(run.betPending());
  }
  {
    SCOPED_TRACE("server error status");
    BetRun run;
    run.pendingBet(4, 2);
    run.answer("load_yosou_result", rankerLine("P3", "u3"), 503);
    askResult(run);
    EXPECT_EQ(run.topText(), "Network Error!\nplease access later.");
    EXPECT_TRUE(run.betPending());
  }
  {
    SCOPED_TRACE("restored without the ranker's id");
    BetRun run;
    run.h->save.saveLocal("gem", 1);
    run.pendingBet(6, 2, 3, "");
    askResult(run);
    EXPECT_EQ(run.topText(), "The bet could not be checked after the restore.\nWe refunded you gem x6.");
    EXPECT_EQ(run.gem(), 7);
    EXPECT_FALSE(run.betPending());
    EXPECT_TRUE(run.requestsTo("api/casino/load_yosou_result.php").empty());
  }
}

// A second press of the result button while the first answer is on its way asks nothing and
// pays nothing more.
TEST(BetResult, ASecondPressWhileAskingPaysOnce) {
  BetRun run;
  run.h->save.saveLocal("gem", 10);
  run.pendingBet(4, 2);
  run.answer("load_yosou_result", rankerLine("X", "x1") + "\n" + rankerLine("X", "x2") + "\n" + rankerLine("P3", "u3"),
             200, 300);
  run.serverAt(25);
  run.pressTab("Ranking");
  const auto button = run.ranking().casino->getChildByName("BtnYosouResult");
  testing::pressDirectly(button);
  run.h.run(0.25);
  testing::pressDirectly(button);
  run.run(1);
  EXPECT_EQ(run.gem(), 18);
  EXPECT_EQ(run.requestsTo("api/casino/load_yosou_result.php").size(), 1u);
}

}  // namespace
}  // namespace pikorin
