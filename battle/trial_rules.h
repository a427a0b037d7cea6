#pragma once
// The trial castle's rules: its eight rows, the trial boss a row leads to, the unlimited row's
// typed stage count with its gem price, and the stage a rewind goes back to. Plain functions of
// what they are given; the battle keeps the state.

#include <array>
#include <string>
#include <string_view>

#include "core/value.h"

namespace pikorin::rules {

struct TrialRow {
  const char* clip;  // the row's clip on the panel
  const char* sign;  // its number sign
  int art;           // the art frame of its `Chara`
  const char* titleEn;
  const char* titleJa;
  const char* descriptionEn;
  const char* descriptionJa;
  int stageCount;  // "sirenStageID": the stages ahead, 100000 for the unlimited row
  bool isUnlimited() const { return stageCount == kUnlimitedStageCount; }
  static constexpr int kUnlimitedStageCount = 100000;
};

// Top to bottom.
extern const std::array<TrialRow, 8> kTrialRows;

// The row of 10000 stages asks an entry fee of this many times the current enemy's gold.
inline constexpr double kGodRowFeeFactor = 5;
inline constexpr int kGodRowStageCount = 10000;
// One gem buys this many stages of the unlimited castle.
inline constexpr double kStagesPerGem = 100000;
// The stage is saved and read as 32 bits: no trial may lead past this one (the next boss stage
// after it still fits).
inline constexpr long long kMaxTrialTarget = 2'147'483'640;

// "<font size='28'>①</font><font size='28' color='#FF0000'>title</font>\ndescription".
std::string trialRowText(const TrialRow& row, bool isEnglish);

// The trial boss: the boss stage at or after stage + ahead.
long long trialTarget(long long stage, long long ahead);

// The gems the unlimited castle takes for that many stages ahead: one per 100000 begun.
int gemsForStages(long long stages);

// What the unlimited row's typed stage count comes to.
struct StageEntry {
  enum class Verdict { Invalid, ShortOfGems, Confirm } verdict = Verdict::Invalid;
  long long stages = 0;  // the stages ahead, rounded (Confirm and ShortOfGems)
  int gems = 0;          // the gems they cost
};
// typed: as the player typed it (full-width digits read as digits, rounded half up); gem the
// stored balance; stage the current stage. A count that is no number, below 1, or leads past
// kMaxTrialTarget is invalid.
StageEntry readStageEntry(std::string_view typed, int gem, int stage);

// The rewind's stage: today's first new best in the score list ("myScoreArray", records with
// "stage" and "dateKey"), read highest first: the highest stage, then every following stage as
// long as its entry is of todayKey. 1 without a list.
int todaysFirstStage(const Value& scoreList, const std::string& todayKey);

}  // namespace pikorin::rules
