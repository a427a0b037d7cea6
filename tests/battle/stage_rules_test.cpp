/*
 * Checks the rules that turn a stage number into an enemy, its HP and its coins, mostly through
 * tables of inputs and exact results. The formulas are called directly with plain numbers and
 * small records, with no battle running. The choice of enemy is tested on a small hand-made table
 * whose frame numbers show which page a character came from, and scripted random numbers steer the
 * rare branches, so the order in which draws are made is part of what is tested. The last test
 * repeats the first ten stages with the shipped character data.
 */
#include "battle/stage_rules.h"

#include <gtest/gtest.h>

#include "characters/zukan_data.h"
#include "characters/zukan_table_file.h"
#include "support/root_harness.h"

namespace pikorin::rules {
namespace {

// A record with nothing but its frame set, which is enough to recognise the chosen character.
CharaRef chara(int frame) {
  auto c = std::make_shared<CharaRecord>();
  c->frame = frame;
  return c;
}

// Two ordinary pages (frames 1–6 and 7–12) and one character on each surprise page.
struct SmallTable {
  std::vector<PageRef> stagePages;
  CharaList all, god, angel, puramo;
  // The order of the combined list matters to random picks: frames 1 to 12 first, then 100, 101,
  // 200 and 300, sixteen entries in all.
  SmallTable() {
    for (int p = 0; p < 2; ++p) {
      auto page = std::make_shared<ZukanPage>();
      for (int s = 1; s <= 6; ++s) page->a->push_back(chara(p * 6 + s));
      all.insert(all.end(), page->a->begin(), page->a->end());
      stagePages.push_back(page);
    }
    god = {chara(100), chara(101)};
    angel = {chara(200)};
    puramo = {chara(300)};
    for (const CharaList* l : {&god, &angel, &puramo}) all.insert(all.end(), l->begin(), l->end());
  }
  EnemyPages pages() const { return {stagePages, all, god, angel, puramo}; }
};

const IsExistChara kNoneDefeated = [](int) { return false; };

// Each call gets its own script of random numbers, so cases do not disturb each other. The default
// 0.9 lies above all the surprise chances, so a plain call shows the ordinary choice.
int enemyFrame(const SmallTable& t, StageEnemyQuery q, std::vector<double> randoms = {0.9},
               const IsExistChara& defeated = kNoneDefeated) {
  ScriptedRandom random(std::move(randoms));
  return getStageEnemyData(q, t.pages(), random, defeated).record->frame;
}

// A boss stage is its own next boss: 10 gives 10, and 11 gives 20.
TEST(StageRules, EveryTenthStageIsABossAndTheNextBossIsTheNextMultipleOfTen) {
  struct Case {
    int stage;
    bool boss;
    int nextBoss;
  } cases[] = {{1, false, 10}, {9, false, 10}, {10, true, 10}, {11, false, 20}, {99, false, 100}, {100, true, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(isBoss(c.stage), c.boss) << c.stage;
    EXPECT_EQ(getNextBossStage(c.stage), c.nextBoss) << c.stage;
  }
}

// The boss factor is not the same on every tenth stage: the boss of 1010 has about a tenth of the
// HP of the boss of 1000. The results are whole numbers, so they are compared exactly.
TEST(StageRules, HpGrowsWithTheStageSquareAndTheBossFactor) {
  const CharaRecord plain;
  struct Case {
    int stage;
    double hp;
  } cases[] = {{1, 10},     {2, 11},          {10, 182},       {11, 110},         {50, 9'644},
               {100, 98'110}, {500, 3'735'165}, {1000, 19'960'220}, {1010, 2'036'182}};
  for (const auto& c : cases) {
    const EnemyHp hp = stageEnemyHp(c.stage, plain, false);
    EXPECT_EQ(hp.hp, c.hp) << c.stage;
    EXPECT_FALSE(hp.shake);
  }
}

// The fields of an enemy that choose its kind factor.
struct Enemy {
  // Every field has a default, so a case can name just the ones it is about.
  std::string name{};
  int rare = 1;
  bool isAngel = false;
  bool isRobo = false;
  std::optional<double> hp_rate{};
  CharaRecord record() const {
    CharaRecord r;
    r.name = name;
    r.rare = rare;
    r.isAngel = isAngel;
    r.isRobo = isRobo;
    r.hp_rate = hp_rate;
    return r;
  }
};

// Against the base of 110 a tank or plastic model counts 3 times, an angel 2, a robot 4 and rarity
// five 7. The first match wins and factors are not multiplied: a tank that is also a robot gets
// 330, not 440, and an angel of rarity five gets 220 and does not shake.
TEST(StageRules, KindFactorIsTheFirstMatchAndOnlyRarityFiveShakes) {
  struct Case {
    const char* what;
    Enemy enemy;
    bool inTrial;
    double hp;  // at stage 11, base 110
    bool shake;
  } cases[] = {
      {"Japanese tank name", {.name = "戦車くん"}, false, 330, false},
      {"English name of the same tank", {.name = "Tank"}, false, 110, false},
      {"angel flag", {.isAngel = true}, false, 220, false},
      {"angel name", {.name = "天使ちゃん"}, false, 220, false},
      {"angel of rarity 5", {.rare = 5, .isAngel = true}, false, 220, false},
      {"tank that is also a robot", {.name = "戦車", .isRobo = true}, false, 330, false},
      {"robot", {.isRobo = true}, false, 440, false},
      {"plastic model", {.name = "プラモA"}, false, 330, false},
      {"rarity 5", {.rare = 5}, false, 770, true},
      {"own factor", {.hp_rate = 1.5}, false, 165, false},
      {"own factor 0 is none", {.hp_rate = 0.0}, false, 110, false},
      {"own factor whose product is whole", {.hp_rate = 1.1}, false, 121, false},
      {"trial", {}, true, 193, false},
  };
  for (const auto& c : cases) {
    const EnemyHp hp = stageEnemyHp(11, c.enemy.record(), c.inTrial);
    // In doubles 110 × 1.1 comes out a hair above 121, so simply rounding that product up would
    // give 122; the case with the factor 1.1 expects 121.
    EXPECT_EQ(hp.hp, c.hp) << c.what;
    EXPECT_EQ(hp.shake, c.shake) << c.what;
  }
}

// The boss factor is applied before the fraction is cut: stage 11 pays 69 alone but 139 with the
// factor, not 138.
TEST(StageRules, GoldOfTheCurrentStageDoublesOnBossStages) {
  struct Case {
    int stage;
    double gold;
  } cases[] = {{1, 5}, {2, 10}, {9, 56}, {10, 125}, {11, 69}, {50, 739}, {100, 1'584}};
  for (const auto& c : cases) EXPECT_EQ(getNowEnemyGold({.stageNo = c.stage}), c.gold) << c.stage;
  // A given stage takes the boss factor of the current stage.
  EXPECT_EQ(getNowEnemyGold({.stageNo = 10}, 11), 139);
  // The reverse holds as well: stage 10 asked for from stage 11 pays 62, without the doubling that
  // makes it 125 when it is the current stage.
  EXPECT_EQ(getNowEnemyGold({.stageNo = 11}, 10), 62);
}

// The stored gold is used only when a trial runs, no stage is given and the amount is known.
// Otherwise the ordinary formula decides, which for stage 11 gives 69, so a stored 777 must not
// show.
TEST(StageRules, DuringATrialTheCurrentEnemyPaysTheGoldOfTheStageBefore) {
  EXPECT_EQ(getNowEnemyGold({.stageNo = 2500, .isSiren = true, .orgStageEnemyGold = 69}), 69);
  EXPECT_EQ(getNowEnemyGold({.stageNo = 11, .isSiren = true, .orgStageEnemyGold = 777}, 11), 69) << "a given stage";
  EXPECT_EQ(getNowEnemyGold({.stageNo = 11, .isSiren = true}), 69) << "pre-trial gold not computed";
  EXPECT_EQ(getNowEnemyGold({.stageNo = 11, .isSiren = false, .orgStageEnemyGold = 777}), 69) << "no trial";
}

// Here the factor comes from the stage asked about, unlike a given stage in getNowEnemyGold: 30 is
// a boss stage and is doubled, 31 is not.
TEST(StageRules, TheStageLeftForATrialPaysWithItsOwnBossFactor) {
  EXPECT_EQ(goldOfStageLeftForTrial(30), 421);
  EXPECT_EQ(goldOfStageLeftForTrial(31), 218);
}

// The average is the plain gold of the stage just after the block's closing boss: stages 1 to 9
// take stage 11's 69, and 25 takes stage 31's 218. A boss stage already belongs to the block that
// follows, so 30 gives the same as 31.
TEST(StageRules, AverageEnemiesAndHoursOfPlayCountFromTheEndOfTheBlock) {
  const struct {
    int stage;
    double average;
  } cases[] = {{1, 69}, {9, 69}, {25, 218}, {29, 218}, {30, 297}, {31, 297}};
  for (const auto& c : cases) EXPECT_EQ(getAverageEnemyCoin(c.stage, 1), c.average) << c.stage;
  EXPECT_EQ(getAverageEnemyCoin(25, 3), 654);
  // 218 × 60 × 1.85 = 24198. The factor has no exact binary form, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(getHourCoin(25, 1.85), 24198);
  EXPECT_EQ(getHourCoin(25, 1), 218 * 60);
}

// The totals are not running sums. Each is the old balance plus the gold divided by the coins
// still to come: 5/5, 5/4, 5/3, 5/2 and 5/1 on top of 100. The last one therefore holds the full
// new balance.
TEST(StageRules, KillPaysInFiveCoinsOrTenOnABossTheLastCarryingTheNewBalance) {
  const EnemyCoinPayment plain = correctEnemyCoin(100, 5, false, false);
  EXPECT_EQ(plain.gold, 5);
  EXPECT_EQ(plain.coinTotals, (std::vector<double>{101, 101.25, 100 + 5.0 / 3, 102.5, 105}));
  const EnemyCoinPayment boss = correctEnemyCoin(0, 125, true, false);
  ASSERT_EQ(boss.coinTotals.size(), 10u);
  EXPECT_EQ(boss.coinTotals.front(), 12.5);
  EXPECT_EQ(boss.coinTotals.back(), 125);
  const EnemyCoinPayment trial = correctEnemyCoin(1000, 1'584, true, true);
  // A trial triples the gold: 1584 × 3 = 4752, and the last total adds that to the 1000 already
  // held.
  EXPECT_EQ(trial.gold, 4'752);
  EXPECT_EQ(trial.coinTotals.back(), 5'752);
  EXPECT_EQ(coinGetText(5, true), "+5coinGET!");
  EXPECT_EQ(coinGetText(4'752, false), "+4752コインGET!");
}

// From 21 the stages run up to 29, one below the forced stage 30, and then return to 21. A loop
// needs a lower bound above zero and an upper bound greater than it; other bounds give no stage.
TEST(StageRules, RetireModeLoopsBelowTheBossAndEndsOnBoundsThatCannotLoop) {
  std::vector<int> spawned;
  int stage = 21;
  for (int i = 0; i < 10; ++i) {
    stage = nextRetireStage(stage, 30, 21).value();
    spawned.push_back(stage);
  }
  EXPECT_EQ(spawned, (std::vector<int>{22, 23, 24, 25, 26, 27, 28, 29, 21, 22}));
  struct Bounds {
    int forceStage, timeOutStageNo;
  } stuck[] = {{0, 0}, {10, 0}, {21, 21}, {15, 21}, {5, -4}};
  for (const auto& b : stuck)
    EXPECT_EQ(nextRetireStage(21, b.forceStage, b.timeOutStageNo), std::nullopt)
        << b.forceStage << "/" << b.timeOutStageNo;
}

// Each page serves ten stages, first its characters 1 to 5 and then 2 to 6, so two pages last for
// twenty stages.
TEST(StageEnemyChoice, StagesWalkThePagePatternAndGoRandomPastTheLastPage) {
  const SmallTable t;
  std::vector<int> frames;
  for (int s = 1; s <= 20; ++s) frames.push_back(enemyFrame(t, {.stageNo = s}));
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 8, 9, 10, 11, 12}));
  // Stage 21 is past both pages: any character of the table, drawn at every spawn.
  EXPECT_EQ(enemyFrame(t, {.stageNo = 21}, {0.0}), 1);
  // 0.99 × 16 entries is 15.84, which picks index 15, the last one.
  EXPECT_EQ(enemyFrame(t, {.stageNo = 21}, {0.99}), 300);
}

// The offset is subtracted before the page is looked up: 25 less 10 acts as stage 15, frame 11.
// With 5 less 5 nothing remains, so stage 5 is used as it stands and the result carries a flag for
// the reset.
TEST(StageEnemyChoice, StageOffsetMovesTheChoiceAndResetsWhenItLeavesNoStage) {
  const SmallTable t;
  ScriptedRandom random({0.9});
  const StageEnemyChoice shifted =
      getStageEnemyData({.stageNo = 25, .stageDiff = 10}, t.pages(), random, kNoneDefeated);
  EXPECT_EQ(shifted.record->frame, 11);
  EXPECT_FALSE(shifted.stageDiffReset);
  const StageEnemyChoice reset = getStageEnemyData({.stageNo = 5, .stageDiff = 5}, t.pages(), random, kNoneDefeated);
  EXPECT_EQ(reset.record->frame, 5);
  EXPECT_TRUE(reset.stageDiffReset);
}

// Each kind is tried in turn, god, angel, plamo, with one draw for the chance and, on a hit,
// another for the character: 0.6 of two gods is index 1, frame 101. A kind whose stage is not
// reached uses up no number, and a draw equal to the chance misses, as 0.002 does for plamo. The
// limits look at the real stage, not the one moved by the offset.
TEST(StageEnemyChoice, RareSurprisesComeFromStageFiftyOnAndNeverInRetireMode) {
  const SmallTable t;
  struct Case {
    const char* what;
    StageEnemyQuery query;
    std::vector<double> randoms;
    int frame;
  } cases[] = {
      // The offset keeps the stage on the first page, so only the surprise tests draw numbers.
      {"god from 200", {.stageNo = 200, .stageDiff = 190}, {0.0001, 0.6}, 101},
      {"god missed, angel hit", {.stageNo = 200, .stageDiff = 190}, {0.5, 0.0001, 0.0}, 200},
      {"no god below 200", {.stageNo = 199, .stageDiff = 190}, {0.0001, 0.0}, 200},
      {"angel chance missed, plamo hit", {.stageNo = 100, .stageDiff = 90}, {0.001, 0.001, 0.0}, 300},
      {"plamo from 50", {.stageNo = 50, .stageDiff = 40}, {0.0019, 0.0}, 300},
      {"plamo chance missed", {.stageNo = 50, .stageDiff = 40}, {0.002}, 6},
      {"none below 50", {.stageNo = 49, .stageDiff = 40}, {0.0}, 5},
      {"none in retire mode", {.stageNo = 200, .stageDiff = 190, .isBossRetire = true}, {0.0}, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(enemyFrame(t, c.query, c.randoms), c.frame) << c.what;
}

// Stage 1 would bring frame 1; with 1 to 3 defeated, the search through the table stops at 4. When
// nothing new is left a god is drawn instead, 0.6 again giving frame 101.
TEST(StageEnemyChoice, PreferringNewReplacesADefeatedCharacterByTheFirstNotYetCollected) {
  const SmallTable t;
  EXPECT_EQ(enemyFrame(t, {.stageNo = 1, .preferNew = true}, {0.9}, [](int f) { return f <= 3; }), 4);
  EXPECT_EQ(enemyFrame(t, {.stageNo = 4, .preferNew = true}, {0.9}, [](int f) { return f <= 3; }), 4)
      << "a new character stays";
  EXPECT_EQ(enemyFrame(t, {.stageNo = 1, .preferNew = true}, {0.6}, [](int) { return true; }), 101)
      << "all collected: a god";
  EXPECT_EQ(enemyFrame(t, {.stageNo = 1}, {0.9}, [](int) { return true; }), 1) << "not preferred";
}

TEST(StageEnemyChoice, AnEmptyTableGivesABlankRecord) {
  ScriptedRandom random({0.5});
  const StageEnemyChoice c = getStageEnemyData({.stageNo = 1}, EnemyPages{}, random, kNoneDefeated);
  // The record must exist even for an empty table, and this has to hold before its frame is read.
  ASSERT_TRUE(c.record);
  EXPECT_EQ(c.record->frame, 0);
}

TEST(StageEnemyChoice, TheShippedCollectionBringsItsFirstPageOnStagesOneToTen) {
  testing::RootHarness t{{.randoms = {0.5}}};
  // Built for what it leaves in the class's static tables: the object itself is gone after this
  // statement, and fromZukanData then reads those tables.
  ZukanData(t.root().save, loadZukanTable(defaultCharacterDataDir() + "/zukan.json"), ZukanData::kStaticFrameMax, false);
  const EnemyPages pages = EnemyPages::fromZukanData();
  EXPECT_EQ(pages.stagePages.size(), ZukanData::_allArray2.size());
  EXPECT_FALSE(pages.god.empty());
  std::vector<int> frames;
  ScriptedRandom random({0.9});
  for (int s = 1; s <= 10; ++s)
    frames.push_back(getStageEnemyData({.stageNo = s}, pages, random, kNoneDefeated).record->frame);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace pikorin::rules
