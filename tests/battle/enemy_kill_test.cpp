// Enemies as the player kills them: each stage's art and gold with the shipped characters, the
// double-coin item, and the retire loop below a boss with its bounds.
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;

std::string stageText(Battle& battle) { return battle._p->child<TextField>("stage_txt")->text(); }

// Kills the enemy and gives the seconds until the next one came (a boss warning included);
// negative when none came.
double killAndWaitForNext(BattleRun& run) {
  const int before = run.battle()._stageNo;
  run.killEnemy();
  return run.runUntil([&] { return run.battle()._stageNo != before; }, 6);
}

TEST(EnemyKill, FirstTenStagesShowTheirArtAndPayTheirGold) {
  struct Stage {
    int frame;
    double gold;
  };
  const Stage stages[] = {{1, 5}, {2, 10}, {3, 16}, {4, 22}, {5, 29}, {2, 35}, {3, 42}, {4, 49}, {5, 56}, {6, 125}};
  BattleRun run;
  run.laterRun();
  LocalSave& save = run.h->save;
  for (int s = 1; s <= 10; ++s) {
    const Stage& at = stages[s - 1];
    ASSERT_EQ(run.battle()._stageNo, s);
    EXPECT_EQ(run.enemyFrame(), at.frame) << "stage " << s;
    const std::string seen = "chara" + std::to_string(at.frame);
    const double coin = save.loadLocal("coin").toNumber(), count = save.loadNumLocal(seen);
    ASSERT_GE(killAndWaitForNext(run), 0) << "no enemy after stage " << s;
    EXPECT_EQ(run.battle()._stageNo, s + 1);
    EXPECT_EQ(save.loadNumLocal("stageNo"), s + 1);
    EXPECT_EQ(save.loadLocal("coin").toNumber(), coin + at.gold) << "stage " << s;
    EXPECT_EQ(save.loadNumLocal(seen), count + 1) << "stage " << s;
  }
  EXPECT_EQ(save.loadNumLocal("coin"), 389);
  int defeated = 0;
  for (int frame = 1; frame <= 6; ++frame) defeated += save.loadNumLocal("chara" + std::to_string(frame));
  EXPECT_EQ(defeated, 10);
}

// The second payment comes with the dying enemy's end, before the next enemy: the same 5 coins.
TEST(EnemyKill, GoldenItemPaysTwiceNineTenthsOfASecondApart) {
  BattleRun run;
  run.laterRun({{"item_golden", 1}});
  run.clearDrawn();
  run.killEnemy();
  EXPECT_EQ(run.h->save.loadNumLocal("coin"), 5);
  EXPECT_TRUE(run.drew("+5コインGET!"));
  run.h.run(0.85);
  EXPECT_EQ(run.h->save.loadNumLocal("coin"), 5) << "paid again too early";
  EXPECT_FALSE(run.drew("DOUBLE UP!"));
  run.h.run(0.1);
  EXPECT_EQ(run.h->save.loadNumLocal("coin"), 10);
  EXPECT_TRUE(run.drew("DOUBLE UP!"));
  EXPECT_EQ(run.battle()._stageNo, 2);
}

TEST(EnemyKill, RetireModeLoopsOverTheStagesBelowTheBoss) {
  BattleRun run;
  run.laterRun({{"isBossRetire", true}, {"timeOutStageNo", 21}, {"forceStage", 30}, {"stageNo", 21}});
  std::vector<int> spawned = {run.battle()._stageNo};
  EXPECT_EQ(stageText(run.battle()), "BOSS再戦待ち");
  for (int kill = 0; kill < 8; ++kill) {
    const double wait = killAndWaitForNext(run);
    ASSERT_GE(wait, 0) << "no enemy after stage " << spawned.back();
    EXPECT_LT(wait, 1.2) << "a boss warning before stage " << run.battle()._stageNo << " in retire mode";
    spawned.push_back(run.battle()._stageNo);
  }
  EXPECT_EQ(spawned, (std::vector<int>{22, 23, 24, 25, 26, 27, 28, 29, 21}));
  EXPECT_EQ(run.h->save.loadNumLocal("stageNo"), 21) << "retire mode saves no stage";
  EXPECT_TRUE(run.h->save.loadLocal("isBossRetire").truthy());
}

// Bounds that make no loop (a patched or lost value) end retire mode; the stages count on.
TEST(EnemyKill, BrokenRetireBoundsEndRetireMode) {
  struct Bounds {
    int timeOutStageNo, forceStage;
  };
  for (const Bounds b : {Bounds{0, 30}, {21, 21}, {25, 22}}) {
    BattleRun run;
    run.laterRun({{"isBossRetire", true},
                  {"timeOutStageNo", b.timeOutStageNo},
                  {"forceStage", b.forceStage},
                  {"stageNo", 21}});
    const std::string bounds = std::to_string(b.timeOutStageNo) + "/" + std::to_string(b.forceStage);
    EXPECT_FALSE(run.h->save.loadLocal("isBossRetire").truthy()) << bounds;
    EXPECT_EQ(run.battle()._stageNo, 21) << bounds;
    EXPECT_EQ(stageText(run.battle()), "ステージ 21") << bounds;
    ASSERT_GE(killAndWaitForNext(run), 0) << bounds;
    EXPECT_EQ(run.battle()._stageNo, 22) << bounds;
    EXPECT_EQ(run.h->save.loadNumLocal("stageNo"), 22) << bounds;
  }
}

}  // namespace
}  // namespace pikorin
