// The boss warning after the kill before a boss stage: the battle stands still while it blinks;
// before the boss of stage 10 it runs its full 3.2 s, from stage 11 on the third press on the
// battle screen cuts it short. Either way the boss comes once.
#include <gtest/gtest.h>

#include <limits>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;

TEST(BossWarning, RunsItsTimeOrEndsOnTheThirdPress) {
  struct Case {
    int stage;  // the stage whose enemy is killed
    int presses;
    bool pressesEndIt;
  };
  for (const Case c : {Case{9, 5, false}, Case{19, 3, true}}) {
    BattleRun run;
    run.laterRun({{"stageNo", c.stage}});
    Battle& battle = run.battle();
    run.killEnemy();
    ASSERT_GE(run.runUntil([&] { return battle.isWarningVisible(); }, 1.5), 0) << c.stage << ": no warning";
    const double coin = run.h->save.loadLocal("coin").toNumber();
    const std::string at = "after stage " + std::to_string(c.stage);

    double pressed = 0;
    for (int i = 1; i <= c.presses; ++i) {
      run.tapEnemy();
      if (i == c.presses) break;
      run.h.run(0.2);
      pressed += 0.2;
      EXPECT_TRUE(battle.isWarningVisible()) << at << ", press " << i;
      EXPECT_EQ(battle._enemyHP, std::numeric_limits<double>::max()) << at << ": a tap dealt damage";
    }
    EXPECT_EQ(run.h->save.loadLocal("coin").toNumber(), coin) << at;

    if (c.pressesEndIt) {
      EXPECT_FALSE(battle.isWarningVisible()) << at;
      EXPECT_EQ(battle._stageNo, c.stage + 1) << at;
      EXPECT_EQ(battle._enemyHP, battle._enemyHpMax) << at << ": the ending press hit the boss";
    } else {
      bool stoodStill = true;  // the party's hits land nowhere either
      const double left = run.runUntil([&] {
        if (!battle.isWarningVisible()) return true;
        stoodStill &= battle._enemyHP == std::numeric_limits<double>::max();
        return false;
      }, 4);
      EXPECT_NEAR(pressed + left, 3.2, 0.1) << at;
      EXPECT_TRUE(stoodStill) << at;
      EXPECT_EQ(battle._stageNo, c.stage + 1) << at;
    }
    // Presses after the end count for nothing: the boss came once.
    battle._tapPow = 1;
    for (int i = 0; i < 3; ++i) run.tapEnemy();
    run.h.run(5);
    EXPECT_EQ(battle._stageNo, c.stage + 1) << at << ": the warning's end ran more than once";
    EXPECT_EQ(run.h->save.loadNumLocal("stageNo"), c.stage + 1) << at;
  }
}

}  // namespace
}  // namespace pikorin
