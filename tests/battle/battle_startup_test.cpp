// The start-up hand-over: on a first run the battle stands at once under the intro dialog, on a
// later run a hundredth of a second after the boot; either way everything around the battle is
// set up in its fixed order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::BattleRun;

TEST(BattleStartup, FirstRunStandsTheBattleInStepOrderUnderTheIntro) {
  BattleRun run;
  run.firstRun();
  // Every part the boot asks for is built: the stand-in hears nothing.
  EXPECT_THAT(run.battle().recorder.calls, ::testing::IsEmpty());
  EXPECT_EQ(run.battle()._coinArray.size(), 64u) << "the coin pool";
  EXPECT_TRUE(run.battle()._meDataArray.back().getPrice) << "the Me rows can be bought";
  EXPECT_TRUE(run.battle()._isInitOK);
  EXPECT_TRUE(run.battle()._p->visible);
  EXPECT_EQ(run.battle().tabType, "Home");
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("タップと仲間の力で")));
  EXPECT_EQ(run.battle()._enemyHP, 10) << "the stage 1 enemy stands";
  EXPECT_EQ(run.battle()._p->child<Container>("Drink")->child<TextField>("_txt")->text(), "x0");
  EXPECT_TRUE(run.h->save.loadLocal("item_drink").isNumber()) << "the drink counter creates its key";
}

TEST(BattleStartup, LaterRunStandsTheBattleAHundredthOfASecondAfterTheBoot) {
  BattleRun run;
  run.firstRun();
  run.h->save.flushLocal();
  run.h.clock.advance(11'000);  // past the server time's 10 s spacing, so it is asked again
  run.h.start();
  run.h.frame(5);
  EXPECT_FALSE(run.battle()._isInitOK);
  EXPECT_TRUE(run.battle().recorder.calls.empty());
  run.h.frame(6);
  EXPECT_TRUE(run.battle()._isInitOK);
  EXPECT_THAT(run.battle().recorder.calls, ::testing::IsEmpty());
  EXPECT_TRUE(run.h.dialogs().empty()) << "the intro belongs to the first run";
}

}  // namespace
}  // namespace pikorin
