// The continue offer as a player meets it when a boss runs out of time: a drink for 21 more
// seconds, a gem for five drinks when none are left, and the ways to decline it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace pikorin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::SaveKeys;
using testing::tapOn;

// Notes the gems held when the backup upload is asked for.
class BackupProbe final : public Backup {
 public:
  explicit BackupProbe(LocalSave& save) : save_(save) {}
  std::vector<int> gemsAtUpload;
  std::vector<bool> forced;
  void sendAllData(bool isForce) override {
    gemsAtUpload.push_back(save_.loadNumLocal("gem"));
    forced.push_back(isForce);
  }

 private:
  LocalSave& save_;
};

// A later run at the boss of stage 30 whose limit has just run out: the offer is up.
void timedOutAtBoss30(BattleRun& run, SaveKeys keys = {}) {
  keys.insert(keys.begin(), {{"stageNo", 30}, {"retireCount", 1}});
  run.laterRun(keys);
  run.h.run(30);
  ASSERT_TRUE(run.battle()._continueMc) << "the offer";
}

std::shared_ptr<Clip> offer(BattleRun& run) { return run.battle()._continueMc; }

void press(BattleRun& run, const char* button) {
  tapOn(run.root(), offer(run)->getChildByName(button));
  run.h.run(0.3);
}

std::string countShown(BattleRun& run) { return offer(run)->child<TextField>("count_txt")->htmlText(); }

TEST(ContinueScreen, ADrinkGivesTheSameBoss21Seconds) {
  BattleRun run;
  timedOutAtBoss30(run, {{"item_drink", 3}});
  EXPECT_TRUE(run.battle()._isContinue);
  EXPECT_EQ(offer(run)->child<TextField>("title_txt")->text(), "CONTINUE?");
  EXPECT_EQ(run.root().sound._nowBgm, "BGM_game_over");
  const double hp = run.battle()._enemyHP;
  EXPECT_FALSE(run.battle().attackTap()) << "taps deal nothing while the offer is up";
  EXPECT_EQ(run.battle()._enemyHP, hp);
  run.clearDrawn();
  press(run, "BtnOK");
  EXPECT_EQ(offer(run), nullptr);
  EXPECT_FALSE(run.battle()._isContinue);
  EXPECT_EQ(run.h->save.loadNumLocal("item_drink"), 2);
  EXPECT_EQ(run.battle()._p->child<Container>("Drink")->child<TextField>("_txt")->text(), "x2");
  EXPECT_EQ(run.battle()._stageNo, 30);
  EXPECT_EQ(run.battle()._enemyHP, hp) << "the boss keeps its wounds";
  EXPECT_TRUE(run.drew("復活しました！"));
  EXPECT_NE(run.root().sound._nowBgm, "BGM_game_over") << "the battle music returns";
  EXPECT_EQ(run.battle()._bossCountMc->text(), "残り20秒");
  run.h.run(20.5);
  EXPECT_EQ(offer(run), nullptr);
  run.h.run(0.6);
  EXPECT_TRUE(offer(run)) << "the next time-out offers it again";
}

// Without drinks, one gem buys five and uses one at once; the forced upload goes out after the
// gem has left the balance.
TEST(ContinueScreen, WithoutDrinksAGemBuysFive) {
  BattleRun run;
  timedOutAtBoss30(run, {{"gem", 1}});
  BackupProbe backup(run.h->save);
  run.battle().links.backup = &backup;
  press(run, "BtnOK");
  ASSERT_THAT(run.h.dialogs().back(), HasSubstr("タボー石 1→0個"));
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(run.h->save.loadNumLocal("gem"), 0);
  EXPECT_EQ(run.h->save.loadNumLocal("item_drink"), 4);
  EXPECT_EQ(offer(run), nullptr);
  EXPECT_EQ(run.battle()._stageNo, 30);
  EXPECT_EQ(backup.gemsAtUpload, std::vector<int>{0});
  EXPECT_EQ(backup.forced, std::vector<bool>{true});
}

// With no gem the offer has no gem line, and paying opens the short-balance dialog; the offer
// waits with its countdown stopped.
TEST(ContinueScreen, WithoutGemsTheDrinkOfferLeadsToTheShortBalance) {
  BattleRun run;
  timedOutAtBoss30(run);
  press(run, "BtnOK");
  ASSERT_THAT(run.h.dialogs().back(), HasSubstr("5本 1タボー石"));
  EXPECT_THAT(run.h.dialogs().back(), Not(HasSubstr("→")));
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(run.h.dialogs().back(), "タボー石が1個足りません。");
  answerTopDialog(run.root(), run.h.clock, "BtnCancel");
  run.h.run(12);
  EXPECT_TRUE(offer(run)) << "the countdown stopped with the press";
  EXPECT_EQ(run.h->save.loadNumLocal("item_drink"), 0);
}

// Every way to decline ends in retire mode at once; hiding also keeps later offers away.
TEST(ContinueScreen, SkipCloseHideAndRunningOutAllRetire) {
  struct Case {
    const char* button;  // none: the countdown runs out
    bool hides;
  };
  for (const Case c : {Case{"BtnRetire", false}, {"BtnClose", false}, {"BtnRetire2", true}, {nullptr, false}}) {
    const std::string name = c.button ? c.button : "running out";
    BattleRun run;
    timedOutAtBoss30(run);
    if (c.button)
      press(run, c.button);
    else
      run.h.run(10.1);
    EXPECT_EQ(offer(run), nullptr) << name;
    EXPECT_FALSE(run.battle()._isContinue) << name;
    EXPECT_EQ(run.battle()._stageNo, 22) << name;
    EXPECT_TRUE(run.h->save.loadLocal("isBossRetire").truthy()) << name;
    EXPECT_EQ(run.h->save.loadLocal("isHideContinue").truthy(), c.hides) << name;
  }
}

TEST(ContinueScreen, CancelStopsTheCountForGood) {
  BattleRun run;
  timedOutAtBoss30(run);
  run.h.run(2.7);
  EXPECT_EQ(countShown(run), "7<font size='30'>.3</font>");
  press(run, "BtnCancel");
  EXPECT_FALSE(offer(run)->getChildByName("BtnCancel")->visible);
  const std::string stopped = countShown(run);
  run.h.run(15);
  ASSERT_TRUE(offer(run));
  EXPECT_EQ(countShown(run), stopped);
  press(run, "BtnRetire");
  EXPECT_EQ(run.battle()._stageNo, 22);
}

TEST(ContinueScreen, HiddenOfferAndOneOnAHiddenBattleScreen) {
  {
    BattleRun run;
    run.laterRun({{"stageNo", 30}, {"retireCount", 1}, {"isHideContinue", true}});
    run.h.run(30);
    EXPECT_EQ(offer(run), nullptr);
    EXPECT_EQ(run.battle()._stageNo, 22) << "straight to retire mode";
  }
  BattleRun run;
  run.laterRun({{"stageNo", 30}, {"retireCount", 1}});
  run.pressTab("Shop");
  ASSERT_FALSE(run.battle()._p->visible);
  run.h.run(30);
  ASSERT_TRUE(offer(run)) << "placed on the hidden battle screen";
  run.h.run(10.1);
  EXPECT_EQ(offer(run), nullptr);
  EXPECT_EQ(run.battle()._stageNo, 22);
}

}  // namespace
}  // namespace pikorin
