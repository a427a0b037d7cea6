// Coins as the player sees them: the kill's coins flying to the counter, which climbs as they
// land; the pool taken over when more than 64 fly; the pre-trial gold after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;

std::string counter(Battle& battle) { return battle._p->child<TextField>("coin_txt")->text(); }

// Every text the counter showed, one entry per change, over seconds of frames.
std::vector<std::string> counterTexts(BattleRun& run, double seconds) {
  std::vector<std::string> seen{counter(run.battle())};
  for (int f = 0; f < seconds * 60; ++f) {
    run.h.frame();
    if (counter(run.battle()) != seen.back()) seen.push_back(counter(run.battle()));
  }
  return seen;
}

TEST(Coins, ABossKillFliesTenCoinsAndTheCounterClimbsToTheNewBalance) {
  BattleRun run({.deviceLanguage = "en-US"});
  run.laterRun({{"stageNo", 10}, {"coin", 1000}});
  run.killEnemy();
  // The boss pays 125 in ten coins; coin k stands for 1000 + 125 / (10 − k), rounded up.
  EXPECT_EQ(run.h->save.loadLocal("coin").toNumber(), 1125);
  const std::vector<std::string> climb = {"1,000", "1,013", "1,014", "1,016", "1,018", "1,021",
                                          "1,025", "1,032", "1,042", "1,063", "1,125"};
  EXPECT_EQ(counterTexts(run, 5), climb);
  int flying = 0;
  for (const auto& coin : run.battle()._coinArray) flying += coin->parent() != nullptr;
  EXPECT_EQ(flying, 0) << "every coin is removed when it arrives";
}

TEST(Coins, TheSixtyFifthCoinTakesOverTheFirstStillFlying) {
  BattleRun run({.deviceLanguage = "en-US"});
  run.laterRun();
  Battle& battle = run.battle();
  battle.addCoinMc(0, 111);
  const auto first = battle._coinArray[battle._coinArrayIndex];
  for (int k = 1; k < 64; ++k) battle.addCoinMc(0, 500);
  battle.addCoinMc(0, 999, 0.25, -100, 50);
  EXPECT_EQ(battle._coinArray[battle._coinArrayIndex], first);
  EXPECT_DOUBLE_EQ(first->x, -100) << "the new flight starts from its own place";
  const auto seen = counterTexts(run, 5);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "111"), 0) << "the first flight never arrives";
  EXPECT_EQ(seen.back(), "999");
}

TEST(Coins, TheCounterRoundsUpInTheRunsLanguage) {
  const struct {
    const char* language;
    double coin;
    const char* shown;
  } cases[] = {{"en-US", 1234.5, "1,235"}, {"en-US", 0, "0"}, {"ja-JP", 123456789, "1億2345万6789"}};
  for (const auto& c : cases) {
    BattleRun run({.deviceLanguage = c.language});
    run.laterRun({{"coin", c.coin}});
    EXPECT_EQ(counter(run.battle()), c.shown) << c.coin;
  }
}

TEST(Coins, ARestartMidTrialPaysTheGoldOfTheStageLeftForIt) {
  const struct {
    int before;
    double gold;
  } cases[] = {{30, 421}, {31, 218}};
  for (const auto& c : cases) {
    BattleRun run;
    run.laterRun({{"isSiren", true}, {"stageNoBeforeSiren", c.before}, {"stageNo", 2500}});
    EXPECT_EQ(run.battle().getNowEnemyGold(), c.gold) << c.before;
  }
}

TEST(Coins, AverageEnemiesAndHoursCountFromTheStageBlock) {
  BattleRun run;
  run.laterRun({{"stageNo", 25}});
  EXPECT_EQ(run.battle().getAverageEnemyCoin(1), 218);
  EXPECT_DOUBLE_EQ(run.battle().getHourCoin(1.85), 24198);
}

}  // namespace
}  // namespace pikorin
