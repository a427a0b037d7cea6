// The part-timers on a hand-stepped clock: the hours an order buys, the taps they give, the time
// that counts only while the game runs, the resume after a restart, the end and the time text.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;

constexpr double kFrameMs = 1000.0 / 60;

constexpr double kTapPow = 1e6;  // far above the party's few hits, so lost HP counts the taps

// An enemy that stands through every tap.
void standTallEnemy(Battle& b) {
  b._tapPow = kTapPow;
  b._criticalRate = 0;
  b._enemyHP = b._enemyHpMax = 1e15;
}

std::string partTimerText(Battle& b, bool isLongTime) {
  auto holder = isLongTime ? b._bite6 : b._bite1;
  return holder ? holder->child<Clip>("Txt")->child<TextField>("_txt")->text() : "(none)";
}

// Runs frames of frameMs until the part-timer of that kind has left the screen; gives the ms run.
double runUntilGone(BattleRun& run, bool isLongTime, double frameMs, double limitMs) {
  double ran = 0;
  while ((isLongTime ? run.battle()._bite6 : run.battle()._bite1) && ran < limitMs) {
    run.h.frame(frameMs);
    ran += frameMs;
  }
  return ran;
}

// One order works two hours of running time and taps on every 8th frame at 60 fps; the normal
// kind starts tapping half a second after it stands, the second kind at once. Both work side by
// side, each with its own key, and at the end the key is 0 and the next start shows no one.
TEST(PartTimer, AnOrderWorksTwoHoursTappingOnEvery8thFrame) {
  BattleRun run;
  run.laterRun({{"biteLimit2", 7'200'000}});
  Battle& b = run.battle();
  b.addBite(false, true);
  ASSERT_TRUE(b._bite1 && b._bite6);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit"), 7'200'000);
  standTallEnemy(b);
  const double hp0 = b._enemyHP;

  const double worked = runUntilGone(run, false, kFrameMs, 7'300'000);
  // The end is seen at the next text rewrite, up to 32 frames late.
  EXPECT_NEAR(worked, 7'200'000 + 1500 + 16 * kFrameMs, 17 * kFrameMs) << "two hours, then the finished text for 1.5 s";
  EXPECT_EQ(b._bite6, nullptr) << "the second kind ended alongside";
  // 432,000 frames: 54,000 taps from each; the normal kind's first half second (4 taps) and the
  // frames until the end is seen (up to 4 taps) move it by a few.
  EXPECT_NEAR(std::floor((hp0 - b._enemyHP) / kTapPow), 2 * 54'000, 8);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit"), 0);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit2"), 0);

  run.h->save.flushLocal();
  run.h.start();
  run.h.run(0.05);
  EXPECT_EQ(run.battle()._bite1, nullptr);
  EXPECT_EQ(run.battle()._bite6, nullptr);
}

// Two orders give four hours; an hour away is not charged; a restart resumes from the saved time.
TEST(PartTimer, OnlyRunningTimeCountsAndARestartResumes) {
  BattleRun run;
  run.laterRun();
  Battle& b = run.battle();
  b.addBite(false, true);
  b.addBite(false, true);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit"), 14'400'000);
  EXPECT_EQ(partTimerText(b, false), "あと4時間0秒");
  for (int i = 0; i < 100; ++i) run.h.frame(kFrameMs);
  run.h.frame(3'600'000);  // the app left for an hour
  for (int i = 0; i < 250; ++i) run.h.frame(kFrameMs);
  // 320 steps of running time were saved; the hour would have left 3 h.
  const double saved = run.h->save.loadNumLocal("biteLimit");
  EXPECT_NEAR(saved, 14'400'000 - 500 - 319 * kFrameMs, 2 * kFrameMs);

  run.h->save.flushLocal();
  run.h.start();
  run.h.run(0.05);
  ASSERT_NE(run.battle()._bite1, nullptr);
  EXPECT_EQ(run.battle()._bite6, nullptr);
  EXPECT_EQ(partTimerText(run.battle(), false).rfind("あと3時間59分5", 0), 0u) << partTimerText(run.battle(), false);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit"), saved);
}

// At 10 fps the time is saved only every 16 s, so a part-timer resumed with 12 s left ends before
// any save; it still ends with its key at 0.
TEST(PartTimer, AtALowFrameRateTheKeyStillEndsAtZero) {
  BattleRun run;
  run.laterRun({{"biteLimit", 12'000}});
  Battle& b = run.battle();
  ASSERT_NE(b._bite1, nullptr);
  while (b._bite1 && partTimerText(b, false) != "バイト終了！") run.h.frame(100);
  EXPECT_EQ(run.h->save.loadNumLocal("biteLimit"), 0);
  const double gone = runUntilGone(run, false, 100, 5000);
  EXPECT_NEAR(gone, 1500, 100) << "the finished text stays 1.5 s";
}

TEST(PartTimer, TheTextShowsHoursAndMinutesOnlyWhenNotZero) {
  struct Case {
    const char* language;
    double left;
    const char* text;
  };
  for (const Case& c : {Case{"en-US", 7'199'000, "1h59m59sec"}, Case{"en-US", 7'200'000, "2h0sec"},
                        Case{"en-US", 61'000, "1m1sec"}, Case{"ja-JP", 7'199'000, "あと1時間59分59秒"}}) {
    BattleRun run({.deviceLanguage = c.language});
    run.laterRun({{"biteLimit2", c.left}});
    EXPECT_EQ(partTimerText(run.battle(), true), c.text) << c.left;
  }
}

}  // namespace
}  // namespace pikorin
