/*
 * Turns the player's stage, gems and score list into trial texts, boss targets, prices and a
 * rewind stage, keeping no state between calls. readStageEntry checks a typed count with
 * trialTarget and prices it with gemsForStages, so those two functions decide the boss stage and
 * the cost wherever they are used.
 */
#include "battle/trial_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/stage_rules.h"
#include "core/text/text_clean.h"

namespace pikorin::rules {

// The last number also identifies special rows: isUnlimited() compares it with 100000, and
// kGodRowStageCount repeats the second row's 10000, so those values must change together.
const std::array<TrialRow, 8> kTrialRows = {{
    {"ItemMugen", "①", 84, "Infinity lv", "無限城",
     "<font size='16'>You can battle infinitely strong catsle by gem. Oee DMG eq Super slush x3-10</font>",
     "タボー石で好きなだけ強い城へ\n(耐性：オエーは超斬り3～10倍。）", TrialRow::kUnlimitedStageCount},
    {"Item10000", "②", 83, "God lv", "神の城", "Battle for +10000 stage boss\nOee def DMG 1/4",
     "10000ステージ先のボスと戦う試練\n（耐性：オエー1/4。入場料の確認あり）", 10000},
    {"Item2500", "③", 82, "Ultra high lv turbo", "超激上級ターボ", "Battle for +2500 stage boss\nOee def DMG 1/3",
     "2500ステージ先のボスと戦う試練\n（耐性：オエー1/3）", 2500},
    {"Item0", "④", 78, "Ultra high lv", "超激上級", "Battle for +1000 stage boss", "1000ステージ先のボスと戦う試練", 1000},
    {"Item1", "⑤", 44, "Super high lv", "超上級", "Battle for +500 stage boss", "500ステージ先のボスと戦う試練", 500},
    {"Item2", "⑥", 43, "High lv", "上級", "Battle for +100 stage boss", "100ステージ先のボスと戦う試練", 100},
    {"Item3", "⑦", 42, "Middle lv", "中級", "Battle for +50 stage boss", "50ステージ先のボスと戦う試練", 50},
    {"Item4", "⑧", 41, "Low lv", "初級", "Battle for +20 stage boss", "20ステージ先のボスと戦う試練", 20},
}};

std::string trialRowText(const TrialRow& row, bool isEnglish) {
  return std::string("<font size='28'>") + row.sign + "</font><font size='28' color='#FF0000'>" +
         (isEnglish ? row.titleEn : row.titleJa) + "</font>\n" + (isEnglish ? row.descriptionEn : row.descriptionJa);
}

// Rounds up to a multiple of ten: 25 + 20 = 45 gives 50, while 30 + 20 = 50 stays. The sum is
// expected not to be negative.
long long trialTarget(long long stage, long long ahead) {
  const long long s = stage + ahead;
  return s % 10 == 0 ? s : s + (10 - s % 10);
}

// Adding 99999 before dividing rounds up: 100000 stages cost 1 gem, 100001 cost 2. The division is
// in double, and the cast drops the fraction.
int gemsForStages(long long stages) { return static_cast<int>((stages + kStagesPerGem - 1) / kStagesPerGem); }

StageEntry readStageEntry(std::string_view typed, int gem, int stage) {
  const double n = getValidNum(typed, true);
  // Compared before any conversion: a typed count of any size stays a double here.
  if (std::isnan(n) || n < 1 || static_cast<double>(stage) + n > static_cast<double>(kMaxTrialTarget)) return {};
  // NaN and oversized counts have already returned, so the cast stays in range.
  const auto stages = static_cast<long long>(n);
  if (trialTarget(stage, stages) > kMaxTrialTarget) return {};
  // With 2 gems, 200000 is confirmed and 200001 falls short. Both verdicts carry the stages and
  // the price.
  const StageEntry::Verdict verdict =
      n > static_cast<double>(gem) * kStagesPerGem ? StageEntry::Verdict::ShortOfGems : StageEntry::Verdict::Confirm;
  return {verdict, stages, gemsForStages(stages)};
}

int todaysFirstStage(const Value& scoreList, const std::string& todayKey) {
  // An empty list must leave here too, because front() below needs an entry.
  if (!scoreList.isList() || scoreList.asList().empty()) return 1;
  // Each send keeps the list highest first; a copy sorted the same way stands by that order
  // even for a list written by an older game.
  std::vector<const Value*> entries;
  // The pointers refer into scoreList, so sorting them leaves the list itself as it was.
  for (const Value& e : scoreList.asList()) entries.push_back(&e);
  std::stable_sort(entries.begin(), entries.end(), [](const Value* a, const Value* b) {
    return (*a)["stage"].toNumber() > (*b)["stage"].toNumber();
  });
  // A stage that is not finite or is out of range counts as 1, which also keeps the cast to int
  // valid.
  const auto stageOf = [](const Value& e) {
    const double s = e["stage"].toNumber();
    return std::isfinite(s) && s >= 1 && s <= static_cast<double>(kMaxTrialTarget) ? static_cast<int>(s) : 1;
  };
  int first = stageOf(*entries.front());
  for (const Value* e : entries) {
    // Stops at the first entry of another day: 300 and 200 today, then 150 from yesterday, gives
    // 200. If the 300 is itself from another day, the result stays 300.
    if ((*e)["dateKey"].toText() != todayKey) break;
    first = stageOf(*e);
  }
  return first;
}

}  // namespace pikorin::rules
