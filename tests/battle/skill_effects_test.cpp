// What the skills do, read off the enemy's HP, the coins and the party's hits: the strikes with
// their damages and times, the timed skills for their 20 s, and the bird's share of the HP.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "skill_run.h"

namespace pikorin {
namespace {

using testing::SaveKeys;
using testing::SkillRun;

// One frame in seconds. Blows are noted at the end of the frame in which the HP dropped, so times
// are compared within one and a half frames.
constexpr double kFrame = 1.0 / 60;

// Takes the keys by value, so the case tables stay untouched, and puts the party key in front of
// the case's own.
SaveKeys with(SaveKeys keys) {
  keys.insert(keys.begin(), testing::kNoParty.begin(), testing::kNoParty.end());
  return keys;
}

// A run at tap power 10 with no critical hits (every random number is 0.99) and no party.
struct PoweredRun : SkillRun {
  // The tap power and the enemy's HP are set after laterRun because they are fields of the battle
  // that run brings up. The power is fixed at 10 whatever the saved level, which keeps the
  // expected damages round.
  explicit PoweredRun(const SaveKeys& keys) : SkillRun({.randoms = {0.99}}) {
    laterRun(with(keys));
    battle()._tapPow = 10;
    sturdyEnemy();
  }
};

// The slash damage is the measure for the other strikes, at tap power 10: 900 unowned, 1000 at
// level 1 and 100 more for each further level. The missile does 1.5 times that (900 gives 1350),
// the colony twice (1100 gives 2200), and each monster blow equals it. The double sword gives the
// slash a second blow at 1.3 s, while the meteor still lands as one.
TEST(SkillStrikes, DamagesAndTimesAtTapPowerTen) {
  struct Blow {
    double at, damage;
  };
  struct Case {
    const char* what;
    SaveKeys keys;
    int frame;
    double seconds;
    std::vector<Blow> blows;
  } cases[] = {
      {"Super Slash level 1", {{"wazaLv1", 1}}, 2, 1.5, {{0.5, 1000}}},
      {"Super Slash level 3", {{"wazaLv1", 3}}, 2, 1.5, {{0.5, 1200}}},
      {"with the double sword", {{"wazaLv1", 1}, {"item_double_sword", true}}, 2, 2, {{0.5, 1000}, {1.3, 1000}}},
      {"missile, Super Slash unowned", {{"wazaLv7", 1}}, 8, 2, {{1.25, 1350}}},
      {"space colony at slash level 2", {{"wazaLv8", 1}, {"wazaLv1", 2}}, 9, 2, {{1.45, 2200}}},
      {"meteor with the double sword", {{"wazaLv9", 1}, {"wazaLv1", 1}, {"item_double_sword", true}}, 10, 2, {{1.3, 6000}}},
      {"monsters", {{"wazaLv10", 1}}, 11, 7, {{1.55, 900}, {3.15, 900}, {4.75, 900}, {6.35, 900}}},
  };
  for (const Case& c : cases) {
    PoweredRun run(c.keys);
    run.battle().startWaza(c.frame);
    // Each record runs past the last expected blow, so a surplus blow would show in the count.
    // That count is asserted before the two lists are walked side by side.
    const auto blows = run.recordBlows(c.seconds);
    ASSERT_EQ(blows.size(), c.blows.size()) << c.what;
    for (std::size_t i = 0; i < blows.size(); ++i) {
      EXPECT_NEAR(blows[i].at, c.blows[i].at, 1.5 * kFrame) << c.what << " blow " << i;
      EXPECT_EQ(blows[i].damage, c.blows[i].damage) << c.what << " blow " << i;
    }
  }
}

// Damage is worked out at the moment of the blow, not at the start of the skill: the slash begins
// at 1000, skill 5 (frame 6) adds its factor of 1.5 during the flight, and 1500 lands.
TEST(SkillStrikes, TheSlashDamageFollowsTheDamageSkillWhenItLands) {
  PoweredRun run({{"wazaLv1", 1}, {"wazaLv5", 1}});
  run.battle().startWaza(2);
  run.battle().startWaza(6);  // damage up while the slash is in the air
  const auto blows = run.recordBlows(1);
  ASSERT_EQ(blows.size(), 1u);
  EXPECT_EQ(blows[0].damage, 1500);
}

TEST(SkillStrikes, TheMonstersRunDarkenTheFieldAndSwitchTheMusic) {
  PoweredRun run({{"wazaLv10", 1}});
  // Music has to be switched on for the change of track to be seen.
  run.root().sound._isBGM = true;
  run.battle().startWaza(11);
  run.h.run(3);
  EXPECT_EQ(run.root().sound._nowBgm, "BGM_monster");
  EXPECT_EQ(run.battle()._p->getChildByName("Bg")->brightness, -2);
  // Seven seconds in all, past the last monster blow at 6.35 s, by when the field must be back to
  // normal brightness.
  run.h.run(4);
  EXPECT_EQ(run.battle()._p->getChildByName("Bg")->brightness, 0);
}

// A higher level raises the damage of each tap, not their number: level 2 gives 10 × 8/7 = 11.4,
// rounded up to 12, still seven times a second.
TEST(SkillAutoTap, TapsSevenTimesASecondAtTheLevelsRateAndStopsAfterTwentySeconds) {
  struct Case {
    int level;
    double damage;  // ⌈10 × rate⌉
  } cases[] = {{1, 10}, {2, 12}, {4, 20}};  // rates 1, 8/7 and 14/7
  for (const Case& c : cases) {
    PoweredRun run({{"wazaLv2", c.level}});
    run.battle().startWaza(3);
    // One second longer than the effect, so that taps going on after its end would be recorded.
    const auto blows = run.recordBlows(21);
    ASSERT_FALSE(blows.empty());
    int inFirstSecond = 0;
    for (const auto& b : blows) {
      EXPECT_EQ(b.damage, c.damage) << "level " << c.level << " at " << b.at;
      if (b.at <= 1) ++inFirstSecond;
    }
    EXPECT_EQ(inFirstSecond, 7) << "level " << c.level;
    // Taps come 1/7 s (0.143 s) apart, so the last one must fall within 0.15 s of the end or
    // later; the next check sets the latest time allowed.
    EXPECT_GT(blows.back().at, 20 - 0.15) << "level " << c.level;
    EXPECT_LE(blows.back().at, 20 + 0.3 + kFrame) << "level " << c.level;
    EXPECT_FALSE(run.battle()._p->getChildByName("Bunsin")->visible) << "the clone left";
  }
}

// The field is NaN while no effect runs. The bar calls the press handler 0.18 s after the press,
// so at the last label about 20.5 s of cooldown are gone: 3600 less 20.5 leaves 3579.5 s, shown as
// 59:39.
TEST(SkillTimed, EachRaisesItsFieldForTwentySecondsWithTheCoverAndTheLabel) {
  struct Case {
    int id;
    std::function<double(Battle&)> field;
    double during;
    const char* coolingLabel;  // 20.7 s after the press
  } cases[] = {
      {3, [](Battle& b) { return b._criticalRate2; }, 1.0 / 16 + 0.35, "59:39"},
      {5, [](Battle& b) { return b._attackDamageRate; }, 1.5, "1:59:39"},
      {6, [](Battle& b) { return b._attackGoldRate; }, 0.3, "2:59:39"},
  };
  for (const Case& c : cases) {
    SkillRun run({.deviceLanguage = "en-US"});
    run.laterRun({{"wazaLv" + std::to_string(c.id), 1}});
    run.pressSkill(c.id);
    EXPECT_EQ(run.label(c.id), "invocation!") << c.id;
    // With the 0.2 s inside pressSkill this stands at 19.7 s, shortly before the end; the further
    // second below goes past it.
    run.h.run(19.5);
    EXPECT_DOUBLE_EQ(c.field(run.battle()), c.during) << c.id;
    EXPECT_LT(run.button(c.id)->getChildByName("Mask")->y, run.button(c.id)->getChildByName("Mask")->height());
    run.h.run(1);
    EXPECT_TRUE(std::isnan(c.field(run.battle()))) << c.id;
    EXPECT_FALSE(run.button(c.id)->isDoing);
    // The label is drawn anew by a frame, so one more runs after the effect is known to be over.
    run.h.frame();
    EXPECT_EQ(run.label(c.id), c.coolingLabel) << "cooling after the effect, skill " << c.id;
  }
}

TEST(SkillTimed, TapsFeelTheDamageAndTheGoldRush) {
  // Coins start at 0, so the balance read at the end is exactly what the single tap earned.
  PoweredRun run({{"wazaLv5", 1}, {"wazaLv6", 1}, {"coin", 0}});
  run.battle().startWaza(6);
  run.battle().startWaza(7);
  run.h.frame();
  run.tapEnemy();
  EXPECT_EQ(run.battle()._enemyHpMax - run.battle()._enemyHP, 15) << "10 × 1.5";
  EXPECT_EQ(run.save().loadLocal("coin").toNumber(), 2) << "⌈0.3 × 5⌉ of the stage 1 enemy's gold";
}

// The normal cycle of 4.2 s is divided by 3 at level 1 (1.4 s) and by 4 at level 2 (1.05 s).
// PoweredRun does not fit here, because it removes the party member whose hits are being timed.
TEST(SkillTimed, SpeedShortensThePartyCycleForTwentySeconds) {
  struct Case {
    int level;
    double cycle;
  } cases[] = {{1, 1.4}, {2, 1.05}};
  for (const Case& c : cases) {
    SkillRun run({.randoms = {0.99}});
    run.laterRun({{"wazaLv4", c.level}, {"friendLv1", 1}});
    run.sturdyEnemy();
    run.battle().startWaza(5);
    const auto blows = run.recordBlows(19);
    ASSERT_GE(blows.size(), 3u);
    // The first gap is skipped, since the first hit may still belong to the cycle that was under
    // way when the skill began.
    for (std::size_t i = 2; i < blows.size(); ++i)
      EXPECT_NEAR(blows[i].at - blows[i - 1].at, c.cycle, 1.5 * kFrame) << "level " << c.level;
    run.h.run(2);
    // Twelve seconds hold at least two hits at 4.2 s apart, enough to measure one gap.
    const auto after = run.recordBlows(12);
    ASSERT_GE(after.size(), 2u);
    EXPECT_NEAR(after[1].at - after[0].at, 4.2, 1.5 * kFrame) << "back to the normal cycle";
  }
}

TEST(SkillTimed, ARefireRestartsTheTwentySecondsAndEndsOnce) {
  SkillRun run({.deviceLanguage = "en-US"});
  run.laterRun({{"wazaLv3", 1}});
  run.clearDrawn();
  run.battle().startWaza(4);
  run.h.run(10);
  run.battle().startWaza(4, nullptr, true);
  run.h.run(19.5);
  EXPECT_DOUBLE_EQ(run.battle()._criticalRate2, 0.4125) << "still raised at 29.5 s";
  EXPECT_GT(run.battle()._nowWazaCriticalLimit, 0);
  EXPECT_FALSE(run.drew("end Increase"));
  run.h.run(1);
  EXPECT_TRUE(std::isnan(run.battle()._criticalRate2));
  EXPECT_EQ(run.battle()._nowWazaCriticalLimit, 0);
  EXPECT_TRUE(run.drew("end Increase"));
  EXPECT_EQ(run.battle()._criticalRate2Count, 2);
}

// Shares are rounded up to whole HP. The unlimited castle ignores the enemy's HP and takes the
// slash damage times 3 + 7 × random: with 0.99 that is 9.93 × 900, about 8937.
TEST(SkillBird, TakesAShareOfTheSpawnHp) {
  struct Case {
    const char* what;
    SaveKeys keys;
    double expected;  // of hpMax (share) or, with a castle factor, of the slash damage 900
    bool ofSlash;
  } cases[] = {
      {"a third", {{"stageNo", 777}}, 1.0 / 3, false},
      {"the castle of 10000: a twelfth", {{"stageNo", 777}, {"stageNoBeforeSiren", 700}, {"sirenStageID", 10000}}, 1.0 / 12, false},
      {"the unlimited castle: D × [3, 10)", {{"stageNo", 777}, {"stageNoBeforeSiren", 700}, {"sirenStageID", 100000}}, 3 + 7 * 0.99, true},
  };
  for (const Case& c : cases) {
    SkillRun run({.randoms = {0.99}});
    run.laterRun(with(c.keys));
    run.battle()._tapPow = 10;
    // The enemy keeps its spawn HP here instead of the sturdy one, and it is read before the bird
    // flies, as the share is taken from it.
    const double hpMax = run.battle()._enemyHpMax;
    run.battle().startWaza(12);
    const auto blows = run.recordBlows(1);
    ASSERT_EQ(blows.size(), 1u) << c.what;
    EXPECT_NEAR(blows[0].at, 0.73, 1.5 * kFrame) << c.what;
    EXPECT_EQ(blows[0].damage, std::ceil(c.ofSlash ? 900 * c.expected : hpMax * c.expected)) << c.what;
  }
}

// Because each third is rounded up, three of them reach at least the whole: of 100 HP they take 34
// each, 102 together.
TEST(SkillBird, ThreeBirdsKillAnyEnemy) {
  SkillRun run;
  run.laterRun(with({{"stageNo", 4321}}));
  const int stage = run.battle()._stageNo;
  for (int i = 0; i < 3; ++i) run.battle().startWaza(12, nullptr, true);
  run.h.run(1);
  // Within the second the next enemy may already have come, so a higher stage number counts as a
  // kill too.
  EXPECT_TRUE(run.battle()._isEnemyDead || run.battle()._stageNo > stage);
}

TEST(SkillBird, FiredDuringTheBossWarningTakesItsShareOfTheBoss) {
  // The warning stands in for the boss's HP with the largest number until the boss comes.
  struct Case {
    int morePresses;  // on the enemy after the button's own press; three in all cut it short
    bool bossCame;
  } cases[] = {{2, true}, {0, false}};
  for (const Case& c : cases) {
    SkillRun run;
    run.laterRun(with({{"stageNo", 19}, {"wazaLv11", 1}}));
    // Dragging the bar takes time and touches the stage, so it is done before the kill and not
    // while the warning runs.
    run.bringIntoView(11);
    run.killEnemy();
    run.battle()._tapPow = 1;
    // A negative result from runUntil means the warning never came, and the test stops there.
    ASSERT_GE(run.runUntil([&] { return run.battle()._isWarning; }), 0);
    run.pressSkill(11);
    for (int i = 0; i < c.morePresses; ++i) run.tapEnemy();
    run.h.run(1);  // the bird has hit
    ASSERT_EQ(run.battle()._stageNo, c.bossCame ? 20 : 19);
    const double hpMax = run.battle()._enemyHpMax;
    if (c.bossCame)
      EXPECT_EQ(run.battle()._enemyHP, hpMax - std::ceil(hpMax / 3)) << "the boss keeps two thirds";
    else
      EXPECT_EQ(run.battle()._enemyHP, hpMax) << "a hit while the warning runs does nothing";
  }
}

}  // namespace
}  // namespace pikorin
