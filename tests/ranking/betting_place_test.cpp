// Placing a bet: the stake dialog's reading of what was typed, its refusals and presets, the
// stake and bonus of a gem bet, a coin bet's untouched balances, and the server's bet log.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "betting_fixture.h"
#include "core/net/scrambled_text.h"
#include "core/number_text.h"

namespace pikorin {
namespace {

using testing::BetRun;
using testing::rankerReply;

// The stake dialog for the first ranker's first rank, with gems of which won are won by betting.
void openStakeDialog(BetRun& run, int gems, int won = 0) {
  run.h->save.saveLocal("gem", gems);
  run.h->save.saveLocal("gem2", won);
  run.answer("load_casino_ranker", rankerReply(3));
  run.openRankers("BtnOK");
  run.pick(0, 0);
}

TEST(BetStakeDialog, ConfirmsOrRefusesWhatWasTypedAndComesBackWithIt) {
  BetRun run;
  openStakeDialog(run, 25, 5);  // 20 gems may be staked
  EXPECT_EQ(run.stakeField(), "7");
  const struct Case {
    const char* typed;
    std::string dialog;  // the start of the dialog that follows
    const char* back;    // its button back to the stake dialog
    const char* preset;  // the stake dialog's field when it comes back
  } cases[] = {
      {"１２", "Are you ok this expectation?\n<font color='#FFFF00'>P1 Rank 1\nGem 12 x", "BtnCancel", "12"},
      {"3個", "Are you ok this expectation?\n<font color='#FFFF00'>P1 Rank 1\nGem 3 x", "BtnCancel", "3"},
      {"2.7", "Are you ok this expectation?\n<font color='#FFFF00'>P1 Rank 1\nGem 2 x", "BtnCancel", "2"},
      {"20", "Are you ok this expectation?\n<font color='#FFFF00'>P1 Rank 1\nGem 20 x", "BtnCancel", "20"},
      {"abc", "Please input correct value.", "BtnOK", "7"},
      {"0", "Please input correct value.", "BtnClose", "7"},
      {"-5", "Please input correct value.", "BtnOK", "-5"},
      {"21",
       "Gem is not enough\nNeeds pre-expect-gem x<font color='#FFFF00'>21</font>\nNow pre-expect-gem x<font "
       "color='#00FFFF'>20</font>",
       "BtnOK", "21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    run.stake(c.typed);
    EXPECT_EQ(run.topText().substr(0, c.dialog.size()), c.dialog);
    run.answerTop(c.back);
    EXPECT_EQ(run.stakeField(), c.preset);
  }
  EXPECT_FALSE(run.betPending());
}

TEST(BetStakeDialog, PresetsAThirdOfTheStakeableGems) {
  const std::pair<int, const char*> cases[] = {{0, "1"}, {10, "4"}, {4000, "999"}};
  for (const auto& [gems, preset] : cases) {
    SCOPED_TRACE(gems);
    BetRun run;
    openStakeDialog(run, gems);
    EXPECT_EQ(run.stakeField(), preset);
  }
}

TEST(BetPlacing, AGemBetTakesTheStakeAndPaysItsHoursOfCoins) {
  BetRun run;
  run.h->battle._stageNo = 5;  // 4,140 coins an hour
  openStakeDialog(run, 30, 4);
  const double coins = run.coin();
  run.stake("10");
  EXPECT_NE(run.topText().find("<font color='#FFFF00'><br>41,400</font>"), std::string::npos) << run.topText();
  run.answerTop("BtnOK");
  EXPECT_EQ(run.gem(), 20);
  EXPECT_EQ(run.h->save.loadNumLocal("gem2"), 4);
  EXPECT_EQ(run.coin(), coins + 41400);
  EXPECT_EQ(run.h->save.loadNumLocal("betGem"), 10);
  EXPECT_EQ(run.h->save.loadLocal("betDate").toText(), testing::kDayText);
  EXPECT_EQ(run.h->save.loadLocal("betDateLog").toText(), testing::kDayKey);
  EXPECT_EQ(run.h->save.loadLocal("betUid").toText(), "u1");
  const auto log = run.h.server->betLog();
  ASSERT_EQ(log.size(), 1u);
  const std::string name = run.h->save.loadLocal("userName").toText();
  EXPECT_EQ(log[0].line, "1\t10\town-player\t" + name + "\tP1\t" + numberToText(run.h->save.loadLocal("betRate").toNumber()) + "\t0");
  EXPECT_TRUE(log[0].isCoin);
  // The accepted dialog over the hub in its bet-pending state.
  EXPECT_NE(run.topText().find("Your expectation was accepted!"), std::string::npos);
  EXPECT_TRUE(run.ranking().casino->getChildByName("state_txt")->visible);
  EXPECT_FALSE(run.ranking().casino->getChildByName("BtnRankingYosou")->visible);
}

TEST(BetPlacing, ACoinBetChangesNoBalance) {
  BetRun run;
  run.h->save.saveLocal("gem", 9);
  const double coins = run.coin();
  run.answer("load_casino_ranker", rankerReply(3));
  run.openRankers("BtnCancel");
  run.pick(1, 4);
  run.answerTop("BtnOK");
  EXPECT_EQ(run.gem(), 9);
  EXPECT_EQ(run.coin(), coins);
  EXPECT_EQ(run.h->save.loadNumLocal("betCoin"), -1);
  EXPECT_EQ(run.h->save.loadNumLocal("betRank"), 5);
  EXPECT_TRUE(run.h->save.loadLocal("isCoinHour").truthy());
  EXPECT_EQ(run.h.server->betLog().at(0).line.substr(0, 5), "1\t-1\t");
}

// While the first confirmation's closing-hour check is still on its way (its overlay closed), a
// second bet confirmed meanwhile asks nothing: one bet is stored, one stake taken.
TEST(BetPlacing, ASecondOkWhileTheFirstIsAskedStoresNothing) {
  BetRun run;
  openStakeDialog(run, 30);
  SeededRandom random(3);
  const std::string time = Encrypt(std::to_string(testing::kJapanMidnight + 36000), run.root().settings.encryptKey, random);
  run.answer("load_yosou_time", time + "\n" + testing::kDayKey, 200, 0, true);  // on its way until released
  run.answer("load_casino_ranker", rankerReply(3));
  const auto frames = [&run](int n) {
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      run.h.frame();
    }
  };
  run.stake("5");
  testing::pressDirectly(testing::dialogPart(run.top(), "BtnOK"));
  frames(20);
  testing::pressDirectly(run.root().ui.dialogs._MC_Loader->getChildByName("BtnClose"));
  frames(20);
  // A coin bet on the next ranker, all the way to its OK.
  testing::pressDirectly(run.ranking().casino->getChildByName("BtnRankingYosou"));
  frames(20);
  testing::pressDirectly(testing::dialogPart(run.top(), "BtnCancel"));
  frames(30);
  for (int row : {1, 1}) {
    run.pickRowIn(row);
    frames(30);
  }
  testing::pressDirectly(testing::dialogPart(run.top(), "BtnOK"));
  frames(20);
  run.h.server->releaseHeldReplies();
  run.h.runFramesUntilIdle();
  run.run(0.5);
  EXPECT_EQ(run.requestsTo("api/casino/load_yosou_time.php").size(), 1u);
  EXPECT_EQ(run.h->save.loadNumLocal("betGem"), 5);
  EXPECT_FALSE(run.h->save.loadLocal("betCoin").truthy());
  EXPECT_EQ(run.gem(), 25);
}

}  // namespace
}  // namespace pikorin
