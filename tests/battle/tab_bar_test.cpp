// The tab bar as the player presses it: the chosen tab's button does nothing but close the trial
// panel; the battle tabs keep the battle in view, the others cover it while it goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/tab_bar.h"
#include "battle_fixture.h"

namespace pikorin {
namespace {

using ::testing::Contains;
using testing::BattleRun;

int tabPages(GameRoot& root) {
  int n = 0;
  for (const auto& child : root.ui.rootMc->children()) n += child->name == "TabPage";
  return n;
}

// Frame 1 on the chosen tab's background, 2 on every other.
void expectChosen(Battle& battle, const std::string& chosen) {
  EXPECT_EQ(battle.tabType, chosen);
  for (const char* type : kTabTypes)
    EXPECT_EQ(battle._tab->child<Clip>(std::string("Bg") + type)->currentFrame(), type == chosen ? 1 : 2)
        << "Bg" << type << " with " << chosen << " chosen";
}

TEST(TabBar, PressingTheChosenTabOnlyHidesTheTrialPanel) {
  for (const char* type : {"Home", "Me", "Shop"}) {
    BattleRun run;
    run.laterRun();
    if (std::string(type) != "Home") run.pressTab(type);
    const bool shown = run.battle()._p->visible;
    const int pages = tabPages(run.root());
    auto siren = run.battle()._p->getChildByName("Siren");
    siren->visible = true;
    run.battle().recorder.calls.clear();
    run.pressTab(type);
    EXPECT_FALSE(siren->visible) << type;
    EXPECT_TRUE(run.battle().recorder.calls.empty()) << type << ": the tab's action ran again";
    EXPECT_EQ(run.battle()._p->visible, shown) << type;
    EXPECT_EQ(tabPages(run.root()), pages) << type;
    expectChosen(run.battle(), type);
  }
}

// On every other tab the party's next hit kills an enemy left with 1 HP; the coins are paid and
// the coin text floats only where the battle is in view. Home brings the battle back.
TEST(TabBar, CoveringTabsHideTheBattleWhileItGoesOnUnseen) {
  struct Case {
    const char* type;
    bool covers;
    bool listOpen;  // a list over the battle keeps the kill's text away too
  };
  for (const Case c : {Case{"Me", false, true}, {"Friend", false, true}, {"Shop", true, false},
                       {"Zukan", true, false}, {"Multi", true, false}, {"Ranking", true, false}}) {
    BattleRun run;
    run.laterRun({{"friendUIViewCount", 1}});  // the Friend tab's hint was confirmed long ago
    run.pressTab(c.type);
    Battle& battle = run.battle();
    expectChosen(battle, c.type);
    EXPECT_EQ(battle._p->visible, !c.covers) << c.type;
    EXPECT_EQ(battle.isGameHD(), !c.covers) << c.type;

    battle._enemyHP = 1;
    run.clearDrawn();
    EXPECT_GE(run.runUntil([&] { return battle._stageNo == 2; }, 6), 0) << c.type << ": no kill";
    EXPECT_EQ(run.h->save.loadNumLocal("coin"), 5) << c.type;
    EXPECT_EQ(run.h->save.loadNumLocal("chara1"), 1) << c.type;
    EXPECT_EQ(run.drew("+5コインGET!"), !c.covers && !c.listOpen) << c.type;

    battle.links.around = &battle.recorder;  // notes the Home tab's ad chance
    battle.recorder.calls.clear();
    run.pressTab("Home");
    expectChosen(battle, "Home");
    EXPECT_TRUE(battle._p->visible) << c.type;
    EXPECT_TRUE(battle.isGameHD()) << c.type;
    EXPECT_EQ(tabPages(run.root()), 0) << c.type;
    EXPECT_THAT(battle.recorder.calls, Contains("showLargeBanner")) << c.type << ": Home's action did not run";
  }
}

// The share button moves to each tab's corner in front of its page, stays off the book (which has
// its own), and never covers a dialog: the Friend tab's first hint stays on top of it.
TEST(TabBar, TheShareButtonTakesEachTabsCornerAndStaysUnderAnOpenDialog) {
  struct Case {
    const char* type;
    double x, y, scale;
    bool shown;
  };
  BattleRun run;
  run.laterRun();
  GameRoot& root = run.root();
  const auto share = root.ui.rootMc->getChildByName("BtnShare");
  ASSERT_TRUE(share);
  for (const Case c : {Case{"Shop", 610, 34.5, 0.75, true}, {"Ranking", 32, 30, 0.8, true},
                       {"Zukan", 610, 34.5, 0.75, false}, {"Home", 566, 39.15, 0.78, true}}) {
    run.pressTab(c.type);
    EXPECT_EQ(share->x, c.x) << c.type;
    EXPECT_EQ(share->y, c.y) << c.type;
    EXPECT_EQ(share->scaleX, c.scale) << c.type;
    EXPECT_EQ(share->visible, c.shown) << c.type;
    if (c.shown) {  // only the chat window, which comes to the front last, may lie above it
      const auto& children = root.ui.rootMc->children();
      for (auto at = children.begin() + root.ui.rootMc->getChildIndex(share.get()) + 1; at != children.end(); ++at)
        EXPECT_EQ((*at)->name, "Chat") << c.type << ": covers the button";
    }
  }

  run.pressTab("Friend");
  const auto hint = root.ui.dialogs.dialog;
  ASSERT_TRUE(hint) << "the first visit's hint";
  EXPECT_LT(root.ui.rootMc->getChildIndex(share.get()), root.ui.rootMc->getChildIndex(hint.get()));
}

}  // namespace
}  // namespace pikorin
