/*
 * Decides who stands on a stage, how much HP it has and what it pays. getStageEnemyData starts
 * from the page pattern and lets a rare surprise, then an uncollected character, replace that
 * choice. The resulting record is what stageEnemyHp reads for its factors, while the gold depends
 * on the stage alone and is split into coin balances by correctEnemyCoin. No state is kept between
 * calls: chance and the defeat test come in as arguments.
 */
#include "battle/stage_rules.h"

#include <algorithm>
#include <array>

#include "battle/round_up.h"
#include "characters/zukan_data.h"
#include "core/number_text.h"

namespace pikorin::rules {
namespace {

// The place on its page of the character of each stage of a block of ten.
constexpr std::array<int, 10> kStagePattern = {1, 2, 3, 4, 5, 2, 3, 4, 5, 6};

// `RadArray`: the element at int(length × u); null for an empty list.
CharaRef pickRandom(std::span<const CharaRef> list, RandomSource& random) {
  if (list.empty()) return nullptr;
  const auto i = static_cast<std::size_t>(static_cast<double>(list.size()) * random.next());
  // The clamp covers a product that reaches the list's size, as a random value of 1 would. In a
  // list of 4, 0.5 picks index 2.
  return list[std::min(i, list.size() - 1)];
}

// The span only borrows the list, which must outlive it; a null list becomes an empty span.
std::span<const CharaRef> listOf(const CharaListRef& list) {
  return list ? std::span<const CharaRef>(*list) : std::span<const CharaRef>();
}

// The character of the stage's place in the page pattern; random past the last page.
CharaRef patternEnemy(int s, const EnemyPages& pages, RandomSource& random) {
  // Needs s of at least 1, or the index turns negative. Stage 17 is in block 1 at pattern index 6,
  // which holds 3: the third character of the second page.
  const int slot = kStagePattern[static_cast<std::size_t>((s - 1) % 10)] - 1;
  const auto block = static_cast<std::size_t>((s - 1) / 10);
  if (block < pages.stagePages.size()) {
    const CharaList& page = *pages.stagePages[block]->a;
    if (static_cast<std::size_t>(slot) < page.size()) return page[static_cast<std::size_t>(slot)];
  }
  // Reached past the last page and also when a page is too short for the slot.
  return pickRandom(pages.all, random);
}

// A god, angel or plastic-model character that now and then takes the stage's place.
CharaRef rareSurprise(int stageNo, const EnemyPages& pages, RandomSource& random) {
  struct Surprise {
    int fromStage;
    double chance;
    std::span<const CharaRef> list;
  };
  const Surprise surprises[] = {
      {200, 1.0 / 5000, pages.god}, {100, 1.0 / 2000, pages.angel}, {50, 1.0 / 500, pages.puramo}};
  // The rarest group is tried first and each group open at this stage draws its own number, so
  // stage 120 skips the gods and tries angels, then plastic models. The first hit ends the search;
  // if its list is empty, null leaves the stage's character in place.
  for (const Surprise& s : surprises)
    if (stageNo >= s.fromStage && random.next() < s.chance) return pickRandom(s.list, random);
  return nullptr;
}

}  // namespace

bool isBoss(int stage) { return stage % 10 == 0; }

int getNextBossStage(int stage) { return isBoss(stage) ? stage : (stage / 10 + 1) * 10; }

EnemyPages EnemyPages::fromZukanData() {
  return {ZukanData::_allArray2, ZukanData::_allArray, listOf(ZukanData::_godArray), listOf(ZukanData::_angelArray),
          listOf(ZukanData::_puramoArray)};
}

StageEnemyChoice getStageEnemyData(const StageEnemyQuery& query, const EnemyPages& pages, RandomSource& random,
                                   const IsExistChara& isExistChara) {
  StageEnemyChoice choice;
  // The offset moves only the pattern: stage 25 with an offset of 20 shows the character of stage
  // 5, while the surprises below still go by stage 25.
  int s = query.stageNo - query.stageDiff;
  if (s < 1) {
    s = query.stageNo;
    choice.stageDiffReset = true;
  }
  // A stage below 1 only comes from broken data; it shows the first stage's character.
  choice.record = patternEnemy(std::max(s, 1), pages, random);
  if (!query.isBossRetire)
    if (CharaRef surprise = rareSurprise(query.stageNo, pages, random)) choice.record = std::move(surprise);
  // This comes last, so even a surprise gives way if it is already collected.
  if (query.preferNew && choice.record && isExistChara(choice.record->frame))
    if (CharaRef notYet = getNotYetChara(pages, random, isExistChara)) choice.record = std::move(notYet);
  if (!choice.record) choice.record = std::make_shared<CharaRecord>();
  return choice;
}

CharaRef getNotYetChara(const EnemyPages& pages, RandomSource& random, const IsExistChara& isExistChara) {
  for (const CharaRef& c : pages.all)
    if (!isExistChara(c->frame)) return c;
  return pickRandom(pages.god, random);
}

EnemyHp stageEnemyHp(int stage, const CharaRecord& record, bool inTrial) {
  const double s = stage;
  // Computed in double, so a high stage cannot overflow an int.
  double hp = 10 + (s - 1) * (s - 1);
  if (isBoss(stage)) {
    // The largest divisor is tested first, since stage 1000 also divides by 500, 100 and 50. Stage
    // 100 has 9811 × 10 = 98,110 HP.
    hp *= stage % 1000 == 0  ? 20
          : stage % 500 == 0 ? 15
          : stage % 100 == 0 ? 10
          : stage % 50 == 0  ? 4
                             : 2;
  }
  const auto named = [&](const char* word) { return record.name.find(word) != std::string::npos; };
  EnemyHp out;
  // Only the first match counts: a robot with "戦車" in its name gets 3, not 4, and a rarity-5 angel
  // gets 2 and no shake.
  if (record.isAngel || named("天使")) hp *= 2;
  else if (named("戦車")) hp *= 3;
  else if (record.isRobo) hp *= 4;
  else if (named("プラモ")) hp *= 3;
  else if (record.rare == 5) {
    hp *= 7;
    out.shake = true;
  }
  if (record.hp_rate && *record.hp_rate != 0) hp *= *record.hp_rate;
  if (inTrial) hp *= 1.75;
  // Rounded once, after all factors: an ordinary boss at stage 10 in a trial has 91 × 2 × 1.75 =
  // 318.5, so 319.
  out.hp = roundUp(hp);
  return out;
}

double getNowEnemyGold(const EnemyGoldState& state, int stage) {
  // Both NaN and 0 mean that no gold was stored before the trial.
  const bool orgGoldSet = !std::isnan(state.orgStageEnemyGold) && state.orgStageEnemyGold != 0;
  if (stage == 0 && state.isSiren && orgGoldSet) return state.orgStageEnemyGold;
  const double s = stage != 0 ? stage : state.stageNo;
  return std::floor(std::pow(s, 1.1) * (isBoss(state.stageNo) ? 10 : 5));
}

double goldOfStageLeftForTrial(int stageBeforeTrial) {
  return getNowEnemyGold({.stageNo = stageBeforeTrial, .isSiren = false}, stageBeforeTrial);
}

namespace {
// One average enemy of the block of ten the stage lies in.
double averageEnemyGold(int stageNo) {
  // Stage 23 gives 30, and so floor(31^1.1 × 5) = 218. The factor stays 5, so boss pay is not
  // averaged in.
  const int blockEnd = stageNo - stageNo % 10 + 10;
  return std::floor(std::pow(blockEnd + 1, 1.1) * 5);
}
}  // namespace

double getAverageEnemyCoin(int stageNo, double n) { return averageEnemyGold(stageNo) * n; }

double getHourCoin(int stageNo, double hours) { return averageEnemyGold(stageNo) * 60 * hours; }

EnemyCoinPayment correctEnemyCoin(double balanceBefore, double enemyGold, bool isBossStage, bool endedTrial) {
  EnemyCoinPayment pay;
  pay.gold = endedTrial ? enemyGold * 3 : enemyGold;
  const int n = isBossStage ? 10 : 5;
  // These are running balances, not equal shares: 60 gold over 5 coins adds 12, 15, 20, 30 and 60
  // to the old balance. The last divisor is 1, so the full sum is reached.
  for (int k = 0; k < n; ++k) pay.coinTotals.push_back(balanceBefore + pay.gold / (n - k));
  return pay;
}

std::string coinGetText(double gold, bool isEnglish) {
  return "+" + numberToText(gold) + (isEnglish ? "coin" : "コイン") + "GET!";
}

std::optional<int> nextRetireStage(int stageNo, int forceStage, int timeOutStageNo) {
  if (timeOutStageNo < 1 || forceStage <= timeOutStageNo) return std::nullopt;
  // With a loop from 10 to 15, stage 13 leads to 14 and stage 14 back to 10, so 15 itself is not
  // played.
  const int next = stageNo + 1;
  return forceStage <= next ? timeOutStageNo : next;
}

}  // namespace pikorin::rules
