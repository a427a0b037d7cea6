// The skill bar as the player uses it: a button fires its skill when it is owned and ready,
// starts its cooldown on the clock, and says in its label whether the skill is unowned, ready,
// running or how long it still cools.
#include <gtest/gtest.h>

#include <string>

#include "core/text/date_format.h"
#include "skill_run.h"

namespace pikorin {
namespace {

using testing::SaveKeys;
using testing::SkillRun;

// One frame at the 60 a second that h.frame() steps, in milliseconds. A frame moves the clock
// before the labels are redrawn, so tests that aim at an exact remaining time allow for it.
constexpr double kFrameMs = 1000.0 / 60;

// Cooldown of skill 1 from press to readiness, checked to the millisecond at its end.
TEST(SkillBar, FiringStartsTheCooldownWhichEndsExactlyAtItsGoal) {
  SkillRun run;
  run.laterRun({{"wazaLv1", 1}});
  ASSERT_EQ(run.label(1), "GO!") << "bought and never fired";
  // The press reaches the skill 0.18 s later; the goal is counted from that moment.
  const Point p = run.button(1)->localToGlobal({0, 0});
  run.h->ui.stage->pointerDown(p);
  run.h->ui.stage->pointerUp(p);
  double firedAt = 0;
  // Half a second of frames is ample for the delayed press. The loop stops in the very frame that
  // wrote the goal, because firedAt is then the time the goal was counted from. A goal more than a
  // second ahead can only be a real cooldown, as a ready skill's stored goal is not in the future.
  for (int f = 0; f < 30 && firedAt == 0; ++f) {
    const double before = run.now();
    run.h.frame();
    if (run.save().isExistLocal("wazaGoalTime1") && run.save().loadLocal("wazaGoalTime1").toNumber() > before + 1000)
      firedAt = run.now();
  }
  ASSERT_GT(firedAt, 0) << "the skill fired";
  EXPECT_EQ(run.save().loadLocal("wazaGoalTime1").toNumber(), firedAt + 600'000);
  // One more frame leaves 599.98 s of the 600, and the label drops the fraction: 9:59, not 10:00.
  run.h.frame();
  EXPECT_EQ(run.label(1), "9:59");
  EXPECT_EQ(run.button(1)->child<Clip>("Bg")->currentFrame(), 1);

  // Moving the clock alone runs no frame, so the boundary can be met exactly: 1 ms short of the
  // goal the skill still cools, and at the goal itself it is ready.
  run.h.clock.advance(firedAt + 600'000 - run.now() - 1);
  EXPECT_FALSE(run.battle().isValidWazaTime(1));
  run.h.clock.advance(1);
  EXPECT_TRUE(run.battle().isValidWazaTime(1));
  // The label and the background are refreshed by a frame, not by the clock, so one has to run
  // before they are read.
  run.h.frame();
  EXPECT_EQ(run.label(1), "GO!");
  EXPECT_EQ(run.button(1)->child<Clip>("Bg")->currentFrame(), 2);
}

// saveWazaTime is called directly and no frame runs after the time is read, so the stored goal
// must equal now plus the table's seconds exactly: skill 2 gets 1800 s, that is 1,800,000 ms.
TEST(SkillBar, CooldownTimesOfEveryShopSkillFollowTheirTable) {
  struct Case {
    int id;
    double seconds;
  } cases[] = {{2, 1800}, {6, 10800}, {7, 2700}, {10, 6000}, {11, 10800}};
  for (const Case& c : cases) {
    SkillRun run;
    run.laterRun({{"wazaLv" + std::to_string(c.id), 1}});
    const double before = run.now();
    run.battle().saveWazaTime(c.id);
    EXPECT_EQ(run.save().loadLocal("wazaGoalTime" + std::to_string(c.id)).toNumber(), before + c.seconds * 1000)
        << "skill " << c.id;
  }
}

TEST(SkillBar, LabelsTellEachState) {
  struct Case {
    const char* what;
    SaveKeys keys;
    double msLeft;  // the goal of skill 3 from now, at the frame the label is read
    std::string label;
  } cases[] = {
      {"unowned", {{"wazaLv3", 0}}, -1000, "???"},
      {"ready", {{"wazaLv3", 2}}, 0, "GO!"},
      {"an hour and five seconds left", {{"wazaLv3", 2}}, 3'605'000, "1:0:5"},
      {"45 seconds left", {{"wazaLv3", 2}}, 45'000, "45"},
      {"a day and a bit left", {{"wazaLv3", 2}}, 90'061'000, "1:1:1:1"},
  };
  for (const Case& c : cases) {
    SkillRun run;
    run.laterRun(c.keys);
    // The added frame is used up by the h.frame() below, so exactly msLeft remains when the label
    // is drawn; with 0 left the skill already counts as ready.
    run.save().saveLocal("wazaGoalTime3", run.now() + kFrameMs + c.msLeft);
    run.h.frame();
    EXPECT_EQ(run.label(3), c.label) << c.what;
  }
}

// A missing goal becomes the start time and a zero or false one becomes 1, while a real past goal
// is kept as it is. In each case the skill has to be ready after the start.
TEST(SkillBar, StoredGoalsAreMendedAtStartAndBothReady) {
  struct Case {
    const char* what;
    bool stored;
    Value goal;
    bool nowExpected;  // the goal becomes the time of the start; else 1
  } cases[] = {
      {"absent", false, {}, true},
      {"zero", true, 0, false},
      {"false", true, false, false},
      {"a goal beyond 32 bits in the past", true, 1'600'000'000'000.0, false},
  };
  for (const Case& c : cases) {
    SkillRun run;
    // The first run creates a save that can then be altered. The goal is changed in it and flushed
    // before h.start(), so that the start meets the altered value.
    run.firstRun();
    if (c.stored)
      run.save().saveLocal("wazaGoalTime5", c.goal);
    else
      run.save().store().remove("wazaGoalTime5");
    run.save().saveLocal("wazaLv5", 1);
    run.save().flushLocal();
    const double startedAt = run.now();
    run.h.start();
    // Three frames, about 50 ms, which the tolerance of 100 ms below allows for in the absent
    // case.
    run.h.run(0.05);
    const double goal = run.save().loadLocal("wazaGoalTime5").toNumber();
    if (c.nowExpected)
      EXPECT_NEAR(goal, startedAt, 100) << c.what;
    else if (!c.goal.truthy())
      EXPECT_EQ(goal, 1) << c.what;
    else
      EXPECT_EQ(goal, c.goal.toNumber()) << c.what;
    EXPECT_TRUE(run.battle().isValidWazaTime(5)) << c.what;
    EXPECT_EQ(run.label(5), "GO!") << c.what;
  }
}

// The goal is a point in clock time, not a remaining duration, so time spent with the app closed
// counts towards the cooldown and the stored number must survive the restart unchanged.
TEST(SkillBar, ARestartWithTheClockMovedOnKeepsTheCooldown) {
  SkillRun run;
  run.laterRun({{"wazaLv1", 1}});
  run.pressSkill(1);
  const double goal = run.save().loadLocal("wazaGoalTime1").toNumber();
  run.save().flushLocal();
  run.h.clock.advance(300'000);  // five minutes with the app closed
  run.h.start();
  run.h.run(0.05);
  EXPECT_EQ(run.save().loadLocal("wazaGoalTime1").toNumber(), goal);
  EXPECT_EQ(run.label(1), getTimeToDate(goal - run.now()));
  run.pressSkill(1);
  EXPECT_EQ(run.save().loadLocal("wazaGoalTime1").toNumber(), goal) << "a cooling skill does not fire";
  // Stops one frame short of the goal, so that the next frame lands on it and draws the label as
  // ready.
  run.h.clock.advance(goal - run.now() - kFrameMs);
  run.h.frame();
  EXPECT_EQ(run.label(1), "GO!");
}

TEST(SkillBar, APressThatCannotFireSaysWhyAndFiresNothing) {
  struct Case {
    const char* what;
    SaveKeys keys;
    bool cooling;
    const char* text;
  } cases[] = {
      {"unowned", {{"wazaLv8", 0}}, false, "Unacquired"},
      {"cooling", {{"wazaLv8", 1}}, true, "Now Charging..."},
  };
  for (const Case& c : cases) {
    SkillRun run({.deviceLanguage = "en-US"});
    run.laterRun(c.keys);
    if (c.cooling) {
      run.pressSkill(8);
      // The first, successful shot must be over before the drawn texts are cleared, or its own
      // Space Colony text could be taken for a second firing.
      run.h.run(2);  // the colony has fallen
    }
    // Read after the first shot in the cooling case, so an unchanged goal proves that the second
    // press started nothing.
    const Value goal = run.save().loadLocal("wazaGoalTime8");
    run.clearDrawn();
    run.pressSkill(8);
    EXPECT_TRUE(run.drew(c.text)) << c.what;
    EXPECT_FALSE(run.drew("Space Colony")) << c.what;
    EXPECT_EQ(run.save().loadLocal("wazaGoalTime8").toNumber(), goal.toNumber()) << c.what;
  }
}

// The drink resets the cooldown but leaves the effect's raised critical rate alone, so the skill
// can be fired again while its first effect still runs.
TEST(SkillBar, ADrinkDuringARunningEffectMakesItReadyWhileTheEffectGoesOn) {
  SkillRun run;
  run.laterRun({{"wazaLv3", 1}});
  run.pressSkill(3);
  EXPECT_EQ(run.label(3), "発動中!");
  run.save().saveLocal("item_drink", 1);
  testing::tapOn(run.root(), run.battle()._p->getChildByName("Drink"));
  run.h.run(0.3);
  EXPECT_EQ(run.label(3), "GO!");
  EXPECT_DOUBLE_EQ(run.battle()._criticalRate2, 1.0 / 16 + 0.35) << "the effect runs on";
  run.pressSkill(3);
  EXPECT_GT(run.save().loadLocal("wazaGoalTime3").toNumber(), run.now()) << "fired again";
}

TEST(SkillBar, TheMagicCircleFiresWithoutStartingTheCooldown) {
  SkillRun run;
  run.laterRun({{"wazaLv9", 1}});
  const Value goal = run.save().loadLocal("wazaGoalTime9");
  run.clearDrawn();
  // startWaza takes a frame number, one above the skill's id: 10 is skill 9. With true as the last
  // argument the skill strikes but its stored goal stays as it was.
  run.battle().startWaza(10, nullptr, true);
  // The meteor lands about 1.3 s after the start, so 1.5 s covers it.
  run.h.run(1.5);
  EXPECT_TRUE(run.drew("隕石直撃！")) << "the meteor fell";
  EXPECT_EQ(run.save().loadLocal("wazaGoalTime9").toNumber(), goal.toNumber());
  EXPECT_EQ(run.label(9), "GO!");
}

TEST(SkillBar, BuyingSuperSlashShowsItsArtAndTheDoubleSword) {
  SkillRun run;
  run.laterRun({{"item_double_sword", true}});
  EXPECT_EQ(run.button(1)->currentFrame(), 1) << "greyed while unowned";
  run.save().saveLocal("wazaLv1", 1);
  // The level was written straight into the save, so the button is told to switch its art; the
  // label follows with the next frame.
  run.battle().showSkillOwned(1);
  EXPECT_EQ(run.button(1)->currentFrame(), 2);
  EXPECT_EQ(run.button(1)->child<Clip>("Body")->currentFrame(), 2);
  run.h.frame();
  EXPECT_EQ(run.label(1), "GO!");
}

// The player's road: Super Slash bought in the Me list, then fired from the bar, whose "GO!"
// turns into the countdown of its cooldown.
TEST(SkillBar, ASkillBoughtInTheMeListFiresFromTheBarAndCoolsDown) {
  SkillRun run({.deviceLanguage = "en-US"});
  // Enough coins and tap level for the list to offer Super Slash and for its button to buy it.
  run.laterRun({{"coin", 300}, {"tapLv", 2}});
  run.pressTab("Me");
  ASSERT_TRUE(run.listRow(1)) << "the Me list shows Super Slash";
  testing::tapOn(run.root(), run.listRow(1)->child<Clip>("BtnOK"));
  run.h.frame();
  EXPECT_EQ(run.save().loadNumLocal("wazaLv1"), 1);
  run.pressTab("Home");
  run.h.frame();
  EXPECT_EQ(run.label(1), "GO!");
  // The slash must not kill the enemy, or a change of stage would mix into the check of the
  // countdown.
  run.sturdyEnemy();
  run.pressSkill(1);
  run.h.run(1);
  // Some 1.2 s after the press the label is near 9:58; comparing the prefix keeps the test
  // independent of the exact second.
  EXPECT_EQ(run.label(1).substr(0, 2), "9:") << run.label(1) << ": ten minutes' cooldown";
}

// The stock is looked at before the cooldowns: with no drink left the player is told so even while
// a skill cools. Unowned skills do not count as cooling, so owning none gives the same answer as
// having all of them ready.
TEST(DrinkButton, SpendsADrinkOnlyWhenAnOwnedSkillIsCooling) {
  struct Case {
    const char* what;
    SaveKeys keys;
    bool fireFirst;  // skill 1 fired, so it cools
    double drinksAfter;
    const char* says;
  } cases[] = {
      {"no drink", {{"item_drink", 0}, {"wazaLv1", 1}}, true, 0, "SuperDrink is\nnot currently."},
      {"every owned skill ready", {{"item_drink", 2}, {"wazaLv1", 1}}, false, 2, "All skill is\nready"},
      {"no skill owned", {{"item_drink", 2}}, false, 2, "All skill is\nready"},
      {"one skill cooling", {{"item_drink", 2}, {"wazaLv1", 1}}, true, 1, "Heal all\nskills!"},
  };
  for (const Case& c : cases) {
    SkillRun run({.deviceLanguage = "en-US"});
    run.laterRun(c.keys);
    run.sturdyEnemy();
    if (c.fireFirst) run.pressSkill(1);
    // Drops the texts of the first shot, so that the message found below comes from the tap on the
    // drink.
    run.clearDrawn();
    testing::tapOn(run.root(), run.battle()._p->getChildByName("Drink"));
    run.h.run(0.3);
    EXPECT_TRUE(run.drew(c.says)) << c.what;
    EXPECT_EQ(run.save().loadLocal("item_drink").toNumber(), c.drinksAfter) << c.what;
    EXPECT_EQ(run.battle()._p->child<Clip>("Drink")->child<TextField>("_txt")->text(),
              "x" + std::to_string(static_cast<int>(c.drinksAfter)))
        << c.what;
    // Among the cases a remainder of 1 occurs just where a drink was spent, 2 going down to 1, so
    // this picks the healing case. The extra second lets the healing finish before all eleven
    // skills are checked.
    if (c.drinksAfter == 1) {
      run.h.run(1);
      for (int id = 1; id <= 11; ++id) EXPECT_TRUE(run.battle().isValidWazaTime(id)) << "skill " << id;
      EXPECT_EQ(run.label(1), "GO!");
      EXPECT_TRUE(run.drew("HEAL!"));
    }
  }
}

}  // namespace
}  // namespace pikorin
