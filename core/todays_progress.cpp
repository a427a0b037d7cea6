// How far the player came today, read from the local score list for the ranking.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/local_save.h"
#include "core/text/date_format.h"

namespace pikorin {

namespace {

// A stage that reads as no number sorts below every real one.
double stageOf(const Value& entry) {
  const double s = entry["stage"].toNumber();
  return std::isnan(s) ? -std::numeric_limits<double>::infinity() : s;
}

}  // namespace

ProgressAndStartScore getTodaysProgressAndStartScore(LocalSave& save, const Clock& clock,
                                                     std::optional<std::string> dayKey) {
  const Value& stored = save.loadLocal("myScoreArray");
  if (!stored.isList() || stored.asList().empty()) return {};
  List& entries = stored.asList();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Value& a, const Value& b) { return stageOf(a) > stageOf(b); });
  const std::string today = dayKey ? *dayKey : getTodayDayKey(clock);
  const double best = entries.front()["stage"].toNumber();
  for (const Value& entry : entries) {
    if (entry["dateKey"].toText() != today) {
      const double start = entry["stage"].toNumber();
      return {best - start, start};
    }
  }
  const double lowest = entries.back()["stage"].toNumber();
  return {best - lowest + 1, lowest};
}

}  // namespace pikorin
