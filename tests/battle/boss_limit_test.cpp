// The boss's time limit as a player meets it: the countdown on the clock, the time-out into retire
// mode and its loop, the rematch, the time freezer, restarts during a boss, trials, sped-up
// tweens and a server answer that corrects the clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"
#include "core/text/date_format.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::SaveKeys;
using testing::tapOn;

const std::string kNotice = "時間内にボスをたおせませんでした";

// The countdown text while it is on the battle screen; empty when none is shown.
std::string countdown(Battle& battle) {
  return battle._bossCountMc && battle._bossCountMc->parent() ? battle._bossCountMc->text() : "";
}

std::shared_ptr<Clip> retryButton(Battle& battle) { return battle._p->child<Clip>("BtnRetryBoss"); }

// A later run standing at the boss of stage 30, its limit started as the run began.
SaveKeys atBoss30(SaveKeys more = {}) {
  more.insert(more.begin(), {{"stageNo", 30}, {"isHideContinue", true}});
  return more;
}

// Kills that many enemies, noting the stage of each one that comes next.
std::vector<int> killAround(BattleRun& run, int kills) {
  std::vector<int> stages;
  for (int i = 0; i < kills; ++i) {
    const int before = run.battle()._stageNo;
    run.killEnemy();
    run.runUntil([&] { return run.battle()._stageNo != before && !run.battle()._isEnemyDead; }, 6);
    stages.push_back(run.battle()._stageNo);
  }
  return stages;
}

// Taps the rematch button and waits for the boss to stand again after its warning.
void rematch(BattleRun& run) {
  tapOn(run.root(), retryButton(run.battle()));
  run.runUntil([&] { return run.battle().isBoss() && !run.battle()._isWarning && !run.battle()._isEnemyDead; }, 6);
}

TEST(BossLimit, TimeOutLoopsTheNineStagesBelowUntilTheRematch) {
  BattleRun run;
  run.laterRun(atBoss30({{"retireCount", 1}}));
  LocalSave& save = run.h->save;  // this run's, until the restart below
  ASSERT_EQ(run.battle()._stageNo, 30);
  EXPECT_EQ(countdown(run.battle()), "残り29秒") << "29.97 s left, rounded down";
  run.h.run(29.9);
  ASSERT_EQ(run.battle()._stageNo, 30) << "the boss still stands just before its limit";
  run.h.run(0.2);
  EXPECT_TRUE(save.loadLocal("isBossRetire").truthy());
  EXPECT_EQ(save.loadNumLocal("forceStage"), 30);
  EXPECT_EQ(save.loadNumLocal("timeOutStageNo"), 21);
  EXPECT_EQ(save.loadNumLocal("stageNo"), 21);
  EXPECT_EQ(save.loadLocal("bossStartTime").toNumber(), 0);
  EXPECT_EQ(run.battle()._stageNo, 22);
  EXPECT_EQ(countdown(run.battle()), "") << "the countdown text goes with the boss";
  // The share offer alone: the notice comes only until it was confirmed.
  ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("今ツイートすると")));
  answerTopDialog(run.root(), run.h.clock, "BtnCancel");

  EXPECT_THAT(killAround(run, 9), ElementsAre(23, 24, 25, 26, 27, 28, 29, 21, 22));
  run.h->save.flushLocal();
  run.h.start();
  run.h.run(0.05);
  EXPECT_EQ(run.battle()._stageNo, 22) << "a restart in retire mode begins the loop again";

  run.h.run(1);  // the rematch button's pop-in
  EXPECT_EQ(retryButton(run.battle())->currentFrame(), 1) << "the rematch face";
  rematch(run);
  EXPECT_EQ(run.battle()._stageNo, 30);
  EXPECT_EQ(run.h->save.loadNumLocal("stageNo"), 30);
  EXPECT_FALSE(run.h->save.loadLocal("isBossRetire").truthy());
  EXPECT_EQ(countdown(run.battle()), "残り30秒") << "a fresh limit";
  EXPECT_EQ(retryButton(run.battle())->currentFrame(), 3) << "the retire face during the boss";
}

// The time freezer adds 15 s to a fresh limit and says so; the limit resumed after a restart
// keeps its start and says nothing again. The text rounds down: 0.6 s left shows 0.
TEST(BossLimit, TimeFreezerExtendsAFreshBossOnlyAndTheTextRoundsDown) {
  BattleRun run;
  run.laterRun(atBoss30({{"item_efz", 1}}));
  EXPECT_TRUE(run.drew("凍れる時の秘法"));
  EXPECT_EQ(countdown(run.battle()), "残り44秒");
  run.h.run(5);
  run.h->save.flushLocal();
  run.clearDrawn();
  run.h.start();
  run.h.run(0.05);
  EXPECT_FALSE(run.drew("凍れる時の秘法")) << "a resumed boss";
  EXPECT_EQ(countdown(run.battle()), "残り39秒");
  run.h.run(39.35);  // 44.4 s in all: 0.6 s left
  EXPECT_EQ(countdown(run.battle()), "残り0秒");
  EXPECT_EQ(run.battle()._stageNo, 30);
}

// A limit that ran out while the app was closed ends the boss at the start, with no offer; the
// first time-out's notice comes back until its OK was pressed.
TEST(BossLimit, RestartPastTheLimitRetiresAtOnceAndTheNoticeWaitsForItsOk) {
  BattleRun run;
  const double longAgo = run.h.clock.deviceMs() - 31'000;
  // A share this hour keeps the share offer out of the way.
  run.laterRun({{"stageNo", 30}, {"bossStartTime", longAgo}, {"tweetHour", getHourStr(run.h.clock)}});
  EXPECT_FALSE(run.battle()._isContinue);
  EXPECT_EQ(run.battle()._continueMc, nullptr);
  EXPECT_EQ(run.battle()._stageNo, 22);
  EXPECT_TRUE(run.h->save.loadLocal("isBossRetire").truthy());
  ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr(kNotice)));

  answerTopDialog(run.root(), run.h.clock, "BtnClose");
  EXPECT_FALSE(run.h->save.isExistLocal("retireCount")) << "closing is no confirmation";
  rematch(run);
  ASSERT_EQ(run.battle()._stageNo, 30);
  // The retire face gives the boss up at once, without the offer.
  tapOn(run.root(), retryButton(run.battle()));
  run.h.run(0.3);
  EXPECT_FALSE(run.battle()._isContinue);
  EXPECT_EQ(run.battle()._stageNo, 22);
  ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr(kNotice))) << "the notice comes again";
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(run.h->save.loadNumLocal("retireCount"), 1);
  rematch(run);
  tapOn(run.root(), retryButton(run.battle()));
  run.h.run(0.3);
  EXPECT_EQ(run.battle()._stageNo, 22);
  EXPECT_TRUE(run.h.dialogs().empty());
}

// A saved start that cannot be a start (no number, or later than now) counts as unset: the
// limit starts now, in full.
TEST(BossLimit, AnUnreadableOrFutureStartStartsTheLimitNow) {
  struct Case {
    const char* name;
    Value saved;
  };
  const Case cases[] = {{"no number", Value("soon")}, {"ahead of the clock", Value(1.0e15)}};
  for (const Case& c : cases) {
    BattleRun run;
    run.laterRun(atBoss30({{"bossStartTime", c.saved}}));
    EXPECT_EQ(countdown(run.battle()), "残り29秒") << c.name;
    EXPECT_NEAR(run.h->save.loadLocal("bossStartTime").toNumber(), run.h.clock.deviceMs(), 100) << c.name;
  }
}

TEST(BossLimit, ATrialBossTimedOutBringsBackTheStageBeforeIt) {
  BattleRun run;
  run.laterRun({{"stageNo", 100}, {"isSiren", true}, {"stageNoBeforeSiren", 65}, {"isHideContinue", true}});
  ASSERT_EQ(run.battle()._stageNo, 100);
  run.h.run(30.1);
  EXPECT_EQ(run.battle()._stageNo, 65);
  EXPECT_EQ(run.h->save.loadNumLocal("stageNo"), 65);
  EXPECT_FALSE(run.h->save.loadLocal("isBossRetire").truthy());
  EXPECT_FALSE(run.h->save.loadLocal("isSiren").truthy());
  EXPECT_EQ(run.h->save.loadNumLocal("stageNoBeforeSiren"), 0);
  EXPECT_FALSE(retryButton(run.battle())->visible);
  EXPECT_TRUE(run.h.dialogs().empty());
}

// Tweens running ten times faster (a draw's skip) end the countdown's tween after 3 s; the limit
// still holds for 30 s of clock.
TEST(BossLimit, SpedUpTweensDoNotShortenTheLimit) {
  BattleRun run;
  run.laterRun(atBoss30());
  run.root().tweens.setTimeScale(10);
  run.h.run(29.9);
  EXPECT_EQ(run.battle()._stageNo, 30);
  EXPECT_EQ(countdown(run.battle()), "残り0秒");
  run.h.run(0.2);
  EXPECT_EQ(run.battle()._stageNo, 22);
}

// A server answer that corrects the clock by a minute during a fresh boss moves its start along.
TEST(BossLimit, AServerClockCorrectionLeavesTheSecondsLeft) {
  BattleRun run({.loopbackServer = true});
  answerTopDialog(run.root(), run.h.clock, "BtnOK");  // the intro of the first run
  run.h->save.saveLocal("isHideContinue", true);
  run.h->save.saveLocal("stageNo", 29);
  run.battle()._stageNo = 29;
  run.killEnemy();
  ASSERT_GE(run.runUntil([&] { return run.battle()._stageNo == 30 && !run.battle()._isWarning; }, 8), 0);
  run.h.run(9.5);
  const std::string before = countdown(run.battle());
  ASSERT_EQ(before, "残り20秒");
  run.h.server->setFixedTime(static_cast<std::int64_t>(std::llround(run.h.clock.deviceMs() / 1000)) + 60);
  run.root().server.loadTime({});
  ASSERT_TRUE(run.h.runFramesUntil([&] { return run.root().server._timeDiffMSec != 0; }));
  run.h.frame();
  EXPECT_EQ(countdown(run.battle()), before);
  EXPECT_EQ(run.battle()._stageNo, 30);
}

}  // namespace
}  // namespace pikorin
