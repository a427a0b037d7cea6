#pragma once
// The stage rules of the battle: boss stages, which character comes on a stage, its HP, its
// gold and the retire loop. Plain functions of what they are given; the battle keeps the state.

#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "characters/chara_record.h"
#include "core/random.h"

namespace pikorin::rules {

// Every tenth stage is a boss stage (stage 0 too).
bool isBoss(int stage);
// The stage itself on a boss stage, else the next multiple of 10.
int getNextBossStage(int stage);

// The collection's lists that the enemy choice reads.
struct EnemyPages {
  std::span<const PageRef> stagePages;  // `_allArray2`: the pages of ordinary stage enemies
  std::span<const CharaRef> all;        // `_allArray`: every character
  std::span<const CharaRef> god;        // `_godArray`
  std::span<const CharaRef> angel;      // `_angelArray`
  std::span<const CharaRef> puramo;     // `_puramoArray`

  // The lists of the loaded collection (`ZukanData`); valid until the collection is rebuilt.
  static EnemyPages fromZukanData();
};

// Whether the character with this art frame has been defeated ("chara" + frame above 0).
using IsExistChara = std::function<bool(int frame)>;

struct StageEnemyQuery {
  int stageNo = 1;
  int stageDiff = 0;  // "stageDiff"
  bool isBossRetire = false;
  bool preferNew = false;  // `_isPopNotYet`: prefer a character not collected yet
};

struct StageEnemyChoice {
  CharaRef record;              // never null: a blank record when the table is empty
  bool stageDiffReset = false;  // the offset left no stage: "stageDiff" is to be stored as 0
};

// The character of the stage: its place in the page pattern, random past the last page, the
// rare surprises from stage 50 on (never in retire mode), and a character not collected yet
// when preferred.
StageEnemyChoice getStageEnemyData(const StageEnemyQuery& query, const EnemyPages& pages, RandomSource& random,
                                   const IsExistChara& isExistChara);

// The first character of `all` not defeated yet; when all are, a random god character; null
// when there is neither.
CharaRef getNotYetChara(const EnemyPages& pages, RandomSource& random, const IsExistChara& isExistChara);

struct EnemyHp {
  double hp = 0;
  bool shake = false;  // a rarity-5 enemy shakes the screen when it comes
};

// The HP of the enemy `record` at `stage`: 10 + (stage − 1)², the boss factor, the kind factor
// (angel, "戦車", robot, "プラモ", rarity 5), its own hp_rate and the trial factor, rounded up.
// The name tests read the record's name in the run's language.
EnemyHp stageEnemyHp(int stage, const CharaRecord& record, bool inTrial);

struct EnemyGoldState {
  int stageNo = 1;                             // `_stageNo`
  bool isSiren = false;                        // "isSiren": a trial runs
  double orgStageEnemyGold = std::nan("");  // `_orgStageEnemyGold`
};

// The gold of the current enemy, or with `stage` of that stage: floor(S^1.1 × 5), × 10 in place
// of × 5 when the current stage is a boss stage. During a trial the current enemy pays the gold
// of the stage before the trial.
double getNowEnemyGold(const EnemyGoldState& state, int stage = 0);
// The gold of the stage the player left for a trial, with that stage's own boss factor: what the
// trial's entry computed while it was the current stage, so a restart mid-trial pays the same.
double goldOfStageLeftForTrial(int stageBeforeTrial);
// The gold of n average enemies of the current block of ten: floor((S' + 1)^1.1 × 5) × n with
// S' the next multiple of ten above stageNo (stage 30 counts as the block of 40).
double getAverageEnemyCoin(int stageNo, double n);
// The coins of that many hours of play, one average enemy a minute; hours keeps its fraction.
double getHourCoin(int stageNo, double hours);

struct EnemyCoinPayment {
  double gold = 0;
  // The balance each flying coin carries to the counter, in flight order; the last is the new balance.
  std::vector<double> coinTotals;
};

// The coins of a kill: the enemy's gold (three times when the kill ended a trial), flown as 10
// coins on a boss stage, else 5.
EnemyCoinPayment correctEnemyCoin(double balanceBefore, double enemyGold, bool isBossStage, bool endedTrial);
// The floating text of a kill's coins, "+5coinGET!" or "+5コインGET!".
std::string coinGetText(double gold, bool isEnglish);

// The next stage of a spawn in retire mode: one up, back to "timeOutStageNo" on reaching
// "forceStage". Nothing when the bounds cannot make a loop (a start below 1, or an end at or
// below the start): retire mode is then to end and the spawn goes on as an ordinary one.
std::optional<int> nextRetireStage(int stageNo, int forceStage, int timeOutStageNo);

}  // namespace pikorin::rules
