// The trial castle as a player meets it: the button's stage gate, the rows and the boss each leads
// to, the entry fee of the row of 10000, the typed stage count of the unlimited row with its gems,
// a cleared and a lost trial, the rewind to today's first stage, and a trial started during a
// boss fight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/stage_rules.h"
#include "battle_fixture.h"
#include "core/local_time.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::RootOptions;
using testing::SaveKeys;
using testing::tapOn;

// A later run at a stage, with the castle driven as the player drives it.
class Castle {
 public:
  // No continue offer: a lost boss is lost at once.
  explicit Castle(int stage, SaveKeys keys = {}, RootOptions options = {}) : run(std::move(options)) {
    keys.insert(keys.begin(), {{"stageNo", stage}, {"isHideContinue", true}});
    run.laterRun(keys);
  }
  BattleRun run;
  Battle& battle() { return run.battle(); }
  LocalSave& save() { return run.h->save; }
  double coins() { return save().loadLocal("coin").toNumber(); }
  // The panel: on the battle screen until it first opens, then on the root.
  std::shared_ptr<Clip> panel() {
    if (auto p = battle()._p->child<Clip>("Siren")) return p;
    return run.root().ui.rootMc->child<Clip>("Siren");
  }

  void tap(const DisplayPtr& obj) {
    tapOn(run.root(), obj);
    run.h.run(0.3);
  }
  void openPanel() { tap(battle()._p->getChildByName("BtnSiren")); }
  void pressRow(const char* row) { tap(panel()->child<Clip>(row)->getChildByName("BtnOK")); }
  bool pickHelper(int i = 0) {
    auto row = run.listRow(i);
    if (!row) return false;
    tap(row->getChildByName("BtnOK"));
    return true;
  }
  void answer(const char* button = "BtnOK") { answerTopDialog(run.root(), run.h.clock, button); }
  // Waits out a warning until an enemy stands.
  void waitForEnemy() {
    run.runUntil([&] { return !battle()._isWarning && !battle()._isEnemyDead; }, 6);
  }
  // Replaces the typed stage count of the open input.
  void typeStages(const std::string& text) {
    auto& entry = run.root().ui.textEntry;
    for (int i = 0; i < 12; ++i) entry.backspace();
    entry.commit(text);
  }
  std::string stageField() {
    auto d = run.root().ui.dialogs.dialog;
    auto field = d ? d->child<Clip>("Body")->child<TextField>("stage_txt") : nullptr;
    return field ? field->text() : "(no input)";
  }
  // A trial of the row, its helper picked, up to the trial boss standing.
  void runTrial(const char* row) {
    openPanel();
    pressRow(row);
    pickHelper();
    waitForEnemy();
  }
};

// Stage 60 is a boss stage, where the button hides; 59 is the last stage it shows below the gate.
TEST(TrialCastle, TheButtonOpensTheCastleFromStage61) {
  for (const auto& [stage, opens] : {std::pair{59, false}, {61, true}}) {
    Castle c(stage);
    c.openPanel();
    EXPECT_EQ(c.panel()->visible, opens) << "stage " << stage;
    EXPECT_EQ(c.run.drew("ステージ61から入れます"), !opens) << "stage " << stage;
  }
  Settings noGate;
  noGate.trialCastleStage = 0;
  Castle early(2, {}, {.settings = noGate});
  early.openPanel();
  EXPECT_TRUE(early.panel()->visible) << "the setting 0 opens it from the start";
}

TEST(TrialCastle, EachRowLeadsToTheBossStageAheadWithTheTrialKeys) {
  struct Case {
    int stage;
    const char* row;
    int stageCount;
    int target;
  };
  for (const Case& t : {Case{63, "Item4", 20, 90}, {71, "Item3", 50, 130}, {81, "Item0", 1000, 1090}}) {
    Castle c(t.stage, {{"coin", 1}});
    c.openPanel();
    c.pressRow(t.row);
    ASSERT_TRUE(c.pickHelper()) << t.row;
    EXPECT_TRUE(c.battle()._isWarning) << "the trial warning";
    c.waitForEnemy();
    EXPECT_EQ(c.battle()._stageNo, t.target) << t.row;
    EXPECT_EQ(c.save().loadNumLocal("stageNo"), t.target);
    EXPECT_EQ(c.save().loadNumLocal("stageNoBeforeSiren"), t.stage);
    EXPECT_TRUE(c.save().loadLocal("isSiren").truthy());
    EXPECT_EQ(c.save().loadNumLocal("sirenStageID"), t.stageCount);
    EXPECT_GE(c.battle()._enemyHpMax, 2 * 1.75 * (10 + (t.target - 1.0) * (t.target - 1.0))) << "a boss, × 1.75";
  }
}

TEST(TrialCastle, TheGodRowAsksItsFeeAndTakesItOnlyAtThePick) {
  Castle c(63, {{"coin", 2379}});
  c.openPanel();
  c.pressRow("Item10000");
  EXPECT_THAT(c.run.h.dialogs(), ElementsAre(HasSubstr("入場料が足りません。。\n必要コイン：2380\n現在：2379")));
  c.answer();
  EXPECT_FALSE(c.run.openList()) << "too few coins start nothing";

  c.save().saveLocal("coin", 5000);
  c.pressRow("Item10000");
  EXPECT_THAT(c.run.h.dialogs(), ElementsAre(HasSubstr("入場料\n2380コイン\n必要です。")));
  c.answer();
  ASSERT_TRUE(c.run.openList());
  EXPECT_EQ(c.coins(), 5000) << "nothing taken before the pick";
  ASSERT_TRUE(c.pickHelper());
  EXPECT_EQ(c.coins(), 5000 - 2380);
  c.waitForEnemy();
  EXPECT_EQ(c.battle()._stageNo, 10070);
  EXPECT_EQ(c.battle()._oeeRate, 0.25) << "the god castle's bird resistance";
}

TEST(TrialCastle, ClosingThePickerTakesNoFeeAndStartsNothing) {
  Castle c(63, {{"coin", 5000}});
  c.openPanel();
  c.pressRow("Item10000");
  c.answer();
  auto list = c.run.openList();
  ASSERT_TRUE(list);
  DisplayPtr close;
  for (const auto& child : list->children())
    if (auto header = as<Clip>(child); header && header->getChildByName("BtnClose")) close = header->getChildByName("BtnClose");
  ASSERT_TRUE(close);
  c.tap(close);
  EXPECT_FALSE(c.run.openList());
  c.run.h.run(4);
  EXPECT_EQ(c.coins(), 5000);
  EXPECT_EQ(c.battle()._stageNo, 63);
  EXPECT_FALSE(c.battle()._isWarning);
}

// The unlimited row: what each typed count comes to.
TEST(TrialCastle, TheUnlimitedRowReadsTheTypedStagesAndTakesGemsAsTheTrialStarts) {
  struct Case {
    const char* typed;
    int gem;
    const char* dialog;  // a part of the dialog it brings
    int gemsAfter;       // -1: no trial starts
    int target;
  };
  const Case cases[] = {
      {"200000", 2, "約20万0000ステージ先に挑戦\nタボー石 2→0個", 0, 200070},
      {"１２３", 2, "約123ステージ先に挑戦\nタボー石 2→1個", 1, 190},
      {"200001", 2, "必要タボー石 : 3個", -1, 0},
      {"abc", 2, "ステージ数に正しい値を", -1, 0},
      {"0", 2, "ステージ数に正しい値を", -1, 0},
      {"2147483578", 30000, "ステージ数に正しい値を", -1, 0},  // past the largest stage the save holds
  };
  for (const Case& t : cases) {
    Castle c(63, {{"gem", t.gem}, {"coin", 1}});
    c.openPanel();
    c.pressRow("ItemMugen");
    EXPECT_EQ(c.stageField(), "100000") << "each press starts anew";
    c.typeStages(t.typed);
    c.answer();
    EXPECT_THAT(c.run.h.dialogs(), ElementsAre(HasSubstr(t.dialog))) << t.typed;
    if (t.gemsAfter < 0) {
      c.answer();
      EXPECT_EQ(c.stageField(), t.typed) << "the input comes back with what was typed";
      EXPECT_EQ(c.save().loadNumLocal("gem"), t.gem);
      continue;
    }
    c.answer();
    ASSERT_TRUE(c.pickHelper()) << t.typed;
    EXPECT_EQ(c.save().loadNumLocal("gem"), t.gem) << "the gems stay until the warning ends";
    c.waitForEnemy();
    EXPECT_EQ(c.save().loadNumLocal("gem"), t.gemsAfter) << t.typed;
    EXPECT_EQ(c.battle()._stageNo, t.target) << t.typed;
    EXPECT_EQ(c.battle()._oeeRate, 0.125);
    EXPECT_EQ(c.battle()._oeeSlush, 10);
  }
}

TEST(TrialCastle, GemsSpentDuringTheWarningStartNoTrial) {
  Castle c(63, {{"gem", 2}, {"coin", 1}});
  c.openPanel();
  c.pressRow("ItemMugen");
  c.typeStages("200000");
  c.answer();
  c.answer();
  ASSERT_TRUE(c.pickHelper());
  c.save().saveLocal("gem", 1);  // a purchase while the warning blinks
  c.waitForEnemy();
  EXPECT_EQ(c.save().loadNumLocal("gem"), 1);
  EXPECT_EQ(c.battle()._stageNo, 63);
  EXPECT_FALSE(c.save().loadLocal("isSiren").truthy());
  EXPECT_TRUE(c.battle()._p->getChildByName("BtnSiren")->visible);
  EXPECT_THAT(c.run.h.dialogs(), ElementsAre(HasSubstr("必要タボー石 : 2個")));
}

TEST(TrialCastle, AClearedTrialLeapsOnWithThreeTimesTheBossGold) {
  Castle c(63, {{"coin", 1}});
  c.runTrial("Item4");
  ASSERT_EQ(c.battle()._stageNo, 90);
  const double before = c.coins();
  c.run.killEnemy();
  EXPECT_EQ(c.coins() - before, 3 * rules::getNowEnemyGold({.stageNo = 90}));
  EXPECT_EQ(c.save().loadNumLocal("stageDiff"), 30);
  EXPECT_EQ(c.save().loadNumLocal("stageNoBeforeSiren"), 0);
  c.run.runUntil([&] { return c.battle()._stageNo == 91 && !c.battle()._isEnemyDead; }, 6);
  EXPECT_EQ(c.battle()._stageNo, 91);
}

TEST(TrialCastle, ATimedOutTrialBringsTheStageBackWithoutRetireMode) {
  Castle c(63, {{"coin", 1}});
  c.runTrial("Item4");
  ASSERT_EQ(c.battle()._stageNo, 90);
  c.run.h.run(31);
  EXPECT_EQ(c.battle()._stageNo, 63);
  EXPECT_FALSE(c.save().loadLocal("isBossRetire").truthy());
  EXPECT_FALSE(c.save().loadLocal("isSiren").truthy());
}

// The panel was opened before the boss of stage 70 began; a trial started 28 s into that boss
// fight, whose 30 s would run out during the trial warning, gets its own full limit, and the old
// limit sends nobody back.
TEST(TrialCastle, ATrialStartedDuringABossFightGetsAFullLimit) {
  Castle c(69, {{"coin", 1}});
  c.openPanel();
  // The open panel covers the enemy: the party's hits go on underneath it.
  c.battle().setDamageTxt(c.battle()._enemyHP);
  c.run.runUntil([&] { return c.battle()._stageNo == 70 && !c.battle()._isWarning && !c.battle()._isEnemyDead; }, 8);
  ASSERT_EQ(c.battle()._stageNo, 70);
  c.run.h.run(28);
  c.pressRow("Item4");
  ASSERT_TRUE(c.pickHelper());
  c.waitForEnemy();
  ASSERT_EQ(c.battle()._stageNo, 90);
  EXPECT_EQ(c.save().loadNumLocal("stageNoBeforeSiren"), 70);
  c.run.h.run(25);
  EXPECT_EQ(c.battle()._stageNo, 90) << "25 s into the trial its boss still stands";
  EXPECT_FALSE(c.save().loadLocal("isBossRetire").truthy());
}

// A row pressed while a boss's continue offer is up would start a trial the offer's end then
// sends back: the rows wait for the offer to go.
TEST(TrialCastle, RowsDoNothingWhileTheContinueOfferIsUp) {
  Castle c(69, {{"coin", 1}, {"isHideContinue", false}});
  c.openPanel();
  c.battle().setDamageTxt(c.battle()._enemyHP);
  c.run.runUntil([&] { return c.battle()._stageNo == 70 && !c.battle()._isWarning && !c.battle()._isEnemyDead; }, 8);
  c.run.runUntil([&] { return c.battle()._isContinue; }, 32);
  ASSERT_TRUE(c.battle()._isContinue);
  c.pressRow("Item4");
  c.tap(c.panel()->getChildByName("BtnRewind"));
  EXPECT_FALSE(c.run.openList());
  EXPECT_THAT(c.run.h.dialogs(), ::testing::IsEmpty());
}

TEST(TrialCastle, TheRewindGoesBackToTodaysFirstStageAndClearsTheTrial) {
  const LocalTime t = localTimeOf(ManualClock().deviceMs());
  const std::string today = std::to_string(t.month) + "_" + std::to_string(t.day);
  const std::string earlier = t.month == 1 ? "12_31" : std::to_string(t.month - 1) + "_1";
  const auto entry = [](int stage, const std::string& key) {
    return Value::record({{"stage", std::to_string(stage)}, {"dateKey", key}});
  };
  struct Case {
    Value list;
    int stage;
  };
  const Case cases[] = {
      {Value(), 1},
      {Value::list({entry(120, earlier), entry(80, earlier)}), 120},
      {Value::list({entry(150, today), entry(140, today), entry(120, earlier)}), 140},
  };
  for (const Case& k : cases) {
    SaveKeys keys = {{"stageDiff", 30}, {"isSiren", true}, {"forceStage", 210}};
    if (k.list.isList()) keys.emplace_back("myScoreArray", k.list);
    Castle c(205, keys);
    c.openPanel();
    c.tap(c.panel()->getChildByName("BtnRewind"));
    EXPECT_THAT(c.run.h.dialogs(), ElementsAre("本日最初の\nステージ" + std::to_string(k.stage) + "\nに戻りますか？"));
    c.save().saveLocal("isBossRetire", true);
    c.answer();
    EXPECT_EQ(c.battle()._stageNo, k.stage);
    EXPECT_EQ(c.save().loadNumLocal("stageNo"), k.stage);
    EXPECT_EQ(c.save().loadNumLocal("forceStage"), k.stage);
    EXPECT_EQ(c.save().loadNumLocal("stageDiff"), 0);
    EXPECT_FALSE(c.save().loadLocal("isBossRetire").truthy());
    EXPECT_FALSE(c.save().loadLocal("isSiren").truthy());
  }
}

}  // namespace
}  // namespace pikorin
