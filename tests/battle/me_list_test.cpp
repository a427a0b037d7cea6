// The Me tab as the player uses it: the tap power and the six skills as rows of the list, bought
// one level per tap or as many as the coins allow, with the buttons telling what can be bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle_fixture.h"
#include "core/replay/replay_script.h"
#include "core/ui/replay_input.h"
#include "core/ui/scroll_list.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::SaveKeys;

// Each test gets its own game and save through this fixture. A test opens the list with openMe,
// presses a row's buttons through tap, then compares the saved keys, the battle's state and the
// texts on screen. Panel, rows and buttons are looked up again at each call, so a check after a
// tap reads what the list holds then.
class MeList : public ::testing::Test {
 protected:
  BattleRun run{{.deviceLanguage = "en-US"}};
  Battle& battle() { return run.battle(); }
  LocalSave& save() { return run.h->save; }
  // The saved balance, as a double because the tests hold up to 1e20 coins, more than a 64-bit
  // integer can. counter() reads the text on screen instead, and the two may differ while coins
  // are flying.
  double coins() { return save().loadLocal("coin").toNumber(); }

  void openMe(const SaveKeys& keys) {
    run.laterRun(keys);
    run.pressTab("Me");
    ASSERT_TRUE(panel()) << "the Me list is open";
  }
  std::shared_ptr<ScrollList> panel() {
    for (const auto& c : run.root().ui.rootMc->children())
      if (auto list = std::dynamic_pointer_cast<ScrollList>(c)) return list;
    return nullptr;
  }
  // The row of Me row i (the header comes first).
  std::shared_ptr<Clip> row(int i) {
    // Rows are matched by the item's own i, not by their place among the children. A child that is
    // no Clip, or for which itemOf gives null, is passed over.
    for (const auto& c : panel()->children()) {
      auto clip = std::dynamic_pointer_cast<Clip>(c);
      const ScrollListItem* item = clip ? panel()->itemOf(*clip) : nullptr;
      if (item && item->i == i) return clip;
    }
    ADD_FAILURE() << "no row " << i;
    return std::make_shared<Clip>();
  }
  std::shared_ptr<Clip> buy(int i) { return part(i, "BtnOK"); }
  std::shared_ptr<Clip> buyMax(int i) { return part(i, "BtnLvMAX"); }
  // A missing button is recorded as a failure and replaced by an empty clip, so the caller never
  // gets null and the test goes on to its later checks.
  std::shared_ptr<Clip> part(int i, const char* name) {
    auto clip = row(i)->child<Clip>(name);
    if (!clip) ADD_FAILURE() << "row " << i << " has no " << name;
    return clip ? clip : std::make_shared<Clip>();
  }
  // The frame after the tap lets the checks see the game one step later, not in the middle of the
  // input.
  void tap(const std::shared_ptr<Clip>& button) {
    testing::tapOn(run.root(), button);
    run.h.frame();
  }
  std::string counter() { return battle()._p->child<TextField>("coin_txt")->text(); }
};

TEST_F(MeList, RowPricesFollowTheLevels) {
  openMe({{"tapLv", 3}, {"wazaLv1", 1}});
  // The tap power prices used in these tests fit 20 × (level + 2)²: 180, 320 and 500 for levels 1,
  // 2 and 3.
  EXPECT_EQ(battle()._meDataArray[0].getPrice(), 500);
  EXPECT_EQ(battle()._meDataArray[1].getPrice(), 576);
  EXPECT_EQ(battle()._meDataArray[2].getPrice(), 16 * 4 * 4 * 4) << "skill 2 at level 0";
}

// Neither level key is in the save here, yet tap power counts as level 1: the purchase costs 180,
// leaving 820, and moves tapLv to 2 while wazaLv0 goes from nothing to 1. The two keys stay one
// apart.
TEST_F(MeList, TheFirstTapPowerLevelRaisesBothLevelKeysAndThePower) {
  openMe({{"coin", 1000}});
  ASSERT_EQ(buy(0)->currentFrame(), 3);
  tap(buy(0));
  EXPECT_EQ(save().loadNumLocal("tapLv"), 2);
  EXPECT_EQ(save().loadNumLocal("wazaLv0"), 1);
  EXPECT_EQ(coins(), 820);
  EXPECT_EQ(battle()._tapPow, 3);
  EXPECT_EQ(counter(), "820");
  EXPECT_NE(battle()._p->child<TextField>("power_txt")->text().find("3.0"), std::string::npos);
  EXPECT_NE(row(0)->child<TextField>("_txt")->text().find("Lv2"), std::string::npos);
}

TEST_F(MeList, ALockedSkillRefusesTapsAtAnyBalance) {
  // With 1e12 coins the price can't be what stops the purchase, so frame 2 here comes from tap
  // level 1 being below the unlock level 2.
  openMe({{"coin", 1e12}, {"tapLv", 1}});
  EXPECT_EQ(buy(1)->currentFrame(), 2);
  EXPECT_NE(buy(1)->child<TextField>("_txt")->text().find("2"), std::string::npos) << "names the unlock level";
  tap(buy(1));
  EXPECT_EQ(save().loadNumLocal("wazaLv1"), 0);
  EXPECT_EQ(coins(), 1e12);
}

TEST_F(MeList, ExactlyThePriceIsEnoughAndTheNextLevelIsNot) {
  // 256 is the first skill's price at level 0, and tap level 2 unlocks it. The purchase must go
  // through at equality and leave exactly 0, after which the same button shows frame 2.
  openMe({{"coin", 256}, {"tapLv", 2}});
  ASSERT_EQ(buy(1)->currentFrame(), 1) << "an unowned skill within reach";
  EXPECT_EQ(buy(0)->currentFrame(), 2) << "tap level 2 costs 320";
  tap(buy(1));
  EXPECT_EQ(save().loadNumLocal("wazaLv1"), 1);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(buy(1)->currentFrame(), 2);
  EXPECT_FALSE(buyMax(1)->visible);
}

TEST_F(MeList, BuyMaxBuysWhatTheCoinsAllowWithOneSound) {
  // The sum is the prices of three levels plus 100. The single purchase takes 180, level-max then
  // takes 320 and 500, and the 100 left is short of the next price, 720.
  openMe({{"coin", 180 + 320 + 500 + 100}, {"tapLv", 1}, {"wazaLv0", 0}});
  tap(buy(0));  // a first level shows the level-max button
  ASSERT_TRUE(buyMax(0)->visible);
  run.root().sound._isSE = true;
  // Emptying the mixer first makes the later count of SE_soubi cover this one tap, which buys two
  // levels but may sound once.
  run.root().sound._mixer.stopAll();
  const int purchases = battle()._coinUpdateCount;
  tap(buyMax(0));
  EXPECT_EQ(save().loadNumLocal("tapLv"), 4);
  EXPECT_EQ(save().loadNumLocal("wazaLv0"), 3);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(counter(), "100");
  EXPECT_FALSE(buyMax(0)->visible);
  EXPECT_EQ(buy(0)->currentFrame(), 2);
  // The coin update also runs once for the whole purchase, not once per level.
  EXPECT_EQ(battle()._coinUpdateCount, purchases + 1);
  const auto names = run.root().sound._mixer.playingNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SE_soubi"), 1);
}

TEST_F(MeList, BuyMaxStoppedByItsCapLeavesTheRowTrue) {
  // One tap stops after 1,000,000 levels, so 5 becomes 1,000,005 with most of the coins unspent.
  // Doubles near 1e20 are 16,384 apart, so the test asks only that the balance fell and not for an
  // exact rest.
  openMe({{"coin", 1e20}, {"tapLv", 5}});  // a million levels cost about 6.7e18
  tap(buyMax(0));
  EXPECT_EQ(save().loadNumLocal("tapLv"), 1'000'005);
  EXPECT_TRUE(buyMax(0)->visible) << "coins are left";
  EXPECT_NE(row(0)->child<TextField>("_txt")->text().find("Lv1000005"), std::string::npos);
  EXPECT_LT(coins(), 1e20);
}

TEST_F(MeList, ALevelBoughtWhileCoinsFlyKeepsTheCounterAtTheBalanceAfterIt) {
  run.laterRun({{"coin", 1000}});
  run.killEnemy();  // five coins, standing for 1,001 to 1,005, land over the next seconds
  run.pressTab("Me");
  // The save already holds all five coins while their clips are still in the air. The level takes
  // 180, giving 825; a clip landing later with its own figure, such as 1,005, would put an
  // outdated balance on the counter.
  ASSERT_EQ(coins(), 1005);
  tap(buy(0));
  EXPECT_EQ(coins(), 825);
  run.h.run(5);
  EXPECT_EQ(counter(), "825") << "the late coins left the counter alone";
}

TEST_F(MeList, TheListReopensWhereItWasLeftAndATabSwitchClosesIt) {
  openMe({{"coin", 10}});
  run.pressTab("Home");
  EXPECT_FALSE(panel());
  // Closing must also clear the scroll's dispose hook, not just take the list off the stage.
  EXPECT_FALSE(run.root().ui._disposeScroll);
  run.pressTab("Me");
  EXPECT_TRUE(panel());
}

TEST(TapPower, FollowsTheEvolutionLevelOnScreenAndInTheTap) {
  BattleRun run({.randoms = {0.99}, .deviceLanguage = "en-US"});  // no critical hit
  run.laterRun({{"tapLv", 10}, {"evoLv", 150}});
  EXPECT_NE(run.battle()._p->child<TextField>("power_txt")->text().find("101.5 DMG/tap"), std::string::npos);
  run.clearDrawn();
  run.tapEnemy();
  EXPECT_TRUE(run.drew("102 DMG")) << "29 × 3.5 = 101.5 rounds up";
}

// A new player's first minutes as a replay script: taps until the coins reach the next tap level,
// the Me tab, one level bought, back to the battle, and the taps hit harder.
TEST(MePlayable, ANewPlayerEarnsCoinsBuysTapPowerAndHitsHarder) {
  BattleRun run({.randoms = {0.5}, .deviceLanguage = "en-US"});  // no critical hits
  run.firstRun();
  GameRoot& root = run.root();
  // Both tab positions are taken before the taps start and used again after them, so the tab bar
  // has to stay where it is.
  const Point me = testing::screenPoint(run.battle()._tab->getChildByName("BtnMe"));
  const Point home = testing::screenPoint(run.battle()._tab->getChildByName("BtnHome"));
  std::string script = "1 key Enter\n";
  // A press every 8 frames, released one frame later, gives 449 taps in the 3,600 frames.
  for (long frame = 10; frame < 60 * 60; frame += 8)
    script += std::to_string(frame) + " down 320 480\n" + std::to_string(frame + 1) + " up 320 480\n";
  std::string error;
  auto events = parseReplayScript(script, "taps", error);
  ASSERT_TRUE(events) << error;
  ReplayCursor cursor(*events);
  // Frames count from 1 as in the script, and the events due are fed before the frame runs, so
  // that frame already acts on them.
  for (long f = 1; !cursor.finished(); ++f) {
    for (const ReplayEvent& e : cursor.due(f)) feedReplayEvent(root.ui, e);
    run.h.frame();
  }
  ASSERT_GE(run.battle()._stageNo, 4) << "stages 1 to 3 cleared";
  ASSERT_GE(root.save.loadLocal("coin").toNumber(), 180) << "enough for tap level 2";
  EXPECT_TRUE(run.drew("1 DMG"));

  root.ui.stage->pointerDown(me);
  root.ui.stage->pointerUp(me);
  run.h.run(0.5);
  std::shared_ptr<Clip> buy;
  for (const auto& c : root.ui.rootMc->children())
    if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
      for (const auto& r : list->children())
        if (auto row = std::dynamic_pointer_cast<Clip>(r); row && list->itemOf(*row) && list->itemOf(*row)->i == 0)
          buy = row->child<Clip>("BtnOK");
  ASSERT_TRUE(buy) << "the Me list shows the tap power row";
  testing::tapOn(root, buy);
  run.h.frame();
  EXPECT_EQ(root.save.loadNumLocal("tapLv"), 2);

  root.ui.stage->pointerDown(home);
  root.ui.stage->pointerUp(home);
  run.h.run(0.5);
  // Forgetting the earlier texts makes sure the 3 DMG comes from the tap after the purchase.
  run.clearDrawn();
  run.tapEnemy();
  EXPECT_TRUE(run.drew("3 DMG")) << "tap level 2 hits for 3";
}

}  // namespace
}  // namespace pikorin
