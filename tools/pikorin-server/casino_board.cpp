/*
 * Works out the daily ranking: which Japanese day a time falls in, how that day is written as a
 * key, and the tab-separated lines of its rankers. Days are plain day counts inside and become
 * YYYYMMDD text at the edge. The demo players are made as ordinary score rows, so rankerLines can
 * rank them like real ones.
 */
#include "casino_board.h"
#include "core/text/civil_date.h"

#include <algorithm>
#include <cstdio>


namespace pikorin::server {

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kJapanOffsetSeconds = 9 * 3600;

struct Demo {
  const char* name;
  const char* uid;
  int avatar, bodyFrame;
  int stagesPerHour;
};
constexpr Demo kDemos[] = {
    {"Tabo", "demo-0001", 3, 1, 40}, {"ぴこ", "demo-0002", 7, 2, 31}, {"Gico", "demo-0003", 12, 1, 24},
    {"みみ", "demo-0004", 5, 3, 17}, {"Rin", "demo-0005", 9, 1, 11},
};

}  // namespace

int japanSecondOfDay(std::int64_t unixSeconds) {
  const long long s = unixSeconds + kJapanOffsetSeconds;
  // The second remainder keeps times before 1970 in range: s = -1 gives 86399. Unix time 0 gives
  // 32400, nine in the morning.
  return static_cast<int>(((s % kDaySeconds) + kDaySeconds) % kDaySeconds);
}

std::string casinoDayKey(long long day) {
  const CivilDate c = civilFromDays(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld%02d%02d", c.year, c.month, c.day);
  return text;
}

std::optional<long long> casinoDayOfKey(const std::string& key) {
  // Length and digits are checked first, so the number conversions below cannot throw.
  if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long long y = std::stoll(key.substr(0, 4));
  const int m = std::stoi(key.substr(4, 2)), d = std::stoi(key.substr(6, 2));
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const long long day = daysFromCivil(y, m, d);
  return casinoDayKey(day) == key ? std::optional(day) : std::nullopt;  // no 31 February
}

std::string rankerLines(const std::vector<ScoreRow>& scores, long long day) {
  std::vector<const ScoreRow*> rows;
  for (const ScoreRow& row : scores)
    if (row.day == day) rows.push_back(&row);
  // Equal scores keep their incoming order and still get different ranks, since the rank is the
  // position in the list.
  std::stable_sort(rows.begin(), rows.end(), [](const ScoreRow* a, const ScoreRow* b) { return a->progress > b->progress; });
  const std::string key = casinoDayKey(day);
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScoreRow& r = *rows[i];
    // The run of six tabs leaves five empty columns, which puts progress in column 10, avatar in
    // 11 and bodyFrame in 12.
    out += r.name + "\t" + std::to_string(i + 1) + "\t" + key + "\t" + r.uid + "\t\t\t\t\t\t" + std::to_string(r.progress) +
           "\t" + std::to_string(r.avatar) + "\t" + std::to_string(r.bodyFrame) + "\n";
  }
  return out;
}

std::vector<ScoreRow> demoRankers(long long day, int secondOfDay) {
  std::vector<ScoreRow> rows;
  for (const Demo& d : kDemos) {
    // Starts at 1 at midnight and grows through the day, rounded down: 40 an hour at noon is 1 +
    // 40 * 43200 / 3600 = 481. Multiplying first keeps the part hours.
    const long long progress = 1 + static_cast<long long>(d.stagesPerHour) * secondOfDay / 3600;
    rows.push_back({d.uid, day, progress, progress, 0, d.name, d.avatar, d.bodyFrame});
  }
  return rows;
}

}  // namespace pikorin::server
