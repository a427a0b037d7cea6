// The magic circle as a player meets it: the button shows the circles held, a press spends one
// and fires one item skill without its cooldown (never the bird while the enemy is below half its
// HP), hides the button for 0.8 s, and a save patch shows the new count at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::RootOptions;
using testing::SaveKeys;

// The five item skills owned and ready, and circles held.
SaveKeys withCircles(int n) {
  return {{"item_mahouzin", n}, {"wazaLv7", 1}, {"wazaLv8", 1}, {"wazaLv9", 1}, {"wazaLv10", 1}, {"wazaLv11", 1}};
}

struct CircleRun {
  explicit CircleRun(double r, int circles = 1) : run(RootOptions{.randoms = {r}}) { run.laterRun(withCircles(circles)); }
  std::shared_ptr<Clip> button() { return run.battle()._p->child<Clip>("Mahouzin"); }
  std::string count() { return button()->child<TextField>("_txt")->text(); }
  // The press acts at once, without a button's delay.
  void press() { testing::pressDirectly(button()); }
  // The skill-bar frame of the one item skill the press just fired (its button stops being ready
  // until the bar's next frame finds its cooldown untouched).
  int firedFrame() {
    int fired = 0;
    for (int id = 7; id <= 11; ++id)
      if (!run.battle()._wazaBtns[id - 1]->isValid) fired = fired ? -1 : id + 1;
    return fired;
  }
  BattleRun run;
};

TEST(MagicCircle, APressFiresTheItemSkillOfTheRolledFrameWithoutItsCooldown) {
  struct Case {
    double r;
    double hpShare;
    int frame;
  } cases[] = {{0.124, 1, 8}, {0.125, 1, 9}, {0.5, 1, 10}, {0.875, 1, 12}, {0.99, 0.4, 11}, {0.875, 0.4, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "r " << c.r << " hp " << c.hpShare);
    CircleRun circle(c.r);
    auto& battle = circle.run.battle();
    battle._enemyHP = battle._enemyHpMax * c.hpShare;
    circle.press();
    EXPECT_EQ(circle.firedFrame(), c.frame);
    EXPECT_TRUE(battle.isValidWazaTime(c.frame - 1)) << "the skill's cooldown is untouched";
    EXPECT_EQ(circle.run.h->save.loadNumLocal("item_mahouzin"), 0);
  }
}

TEST(MagicCircle, TheButtonHidesAfterAPressAndComesBackWhileCirclesRemain) {
  CircleRun circle(0.5, 2);
  EXPECT_TRUE(circle.button()->visible);
  EXPECT_EQ(circle.count(), "x2");
  circle.press();
  EXPECT_FALSE(circle.button()->visible);
  circle.run.h.run(0.7);
  EXPECT_FALSE(circle.button()->visible);
  circle.run.h.run(0.15);
  EXPECT_TRUE(circle.button()->visible);
  EXPECT_EQ(circle.count(), "x1");
  circle.press();
  circle.run.h.run(2);
  EXPECT_FALSE(circle.button()->visible);
  EXPECT_EQ(circle.count(), "x0");
  circle.press();  // a press on the hidden, empty button spends nothing
  EXPECT_EQ(circle.run.h->save.loadNumLocal("item_mahouzin"), 0);
}

TEST(MagicCircle, AHomeTabVisitKeepsOnePressOneCircle) {
  CircleRun circle(0.5, 3);
  circle.run.pressTab("Me");
  circle.run.pressTab("Home");
  circle.press();
  EXPECT_EQ(circle.run.h->save.loadNumLocal("item_mahouzin"), 2) << "the listener is replaced, not added twice";
}

TEST(MagicCircle, ASavePatchShowsTheNewCountAtOnce) {
  BattleRun run{{.loopbackServer = true}};
  ASSERT_TRUE(testing::answerIntroDialog(run.root(), run.h.clock));
  auto button = run.battle()._p->child<Clip>("Mahouzin");
  EXPECT_FALSE(button->visible);
  run.h.clock.advance(10'000);  // past the boot's own ask for the time
  run.h.frame();
  run.h.server->setFixedTime(std::llround(run.h.clock.deviceMs() / 1000));
  run.h.server->queueTimePatch("item_mahouzin=3\n");
  run.root().server.loadTime([](double) {});
  run.h.runFramesUntilIdle();
  EXPECT_TRUE(button->visible);
  EXPECT_EQ(button->child<TextField>("_txt")->text(), "x3");
}

}  // namespace
}  // namespace pikorin
