#include "casino_board.h"

#include <algorithm>
#include <cstdio>


namespace pikorin::server {

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kJapanOffsetSeconds = 9 * 3600;

struct Civil {
  long long year;
  int month, day;
};

// Days since 1970-01-01 to the civil date and back (the proleptic Gregorian calendar).
Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

long long daysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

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
  return static_cast<int>(((s % kDaySeconds) + kDaySeconds) % kDaySeconds);
}

std::string casinoDayKey(long long day) {
  const Civil c = civilFromDays(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld%02d%02d", c.year, c.month, c.day);
  return text;
}

std::optional<long long> casinoDayOfKey(const std::string& key) {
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
  std::stable_sort(rows.begin(), rows.end(), [](const ScoreRow* a, const ScoreRow* b) { return a->progress > b->progress; });
  const std::string key = casinoDayKey(day);
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScoreRow& r = *rows[i];
    out += r.name + "\t" + std::to_string(i + 1) + "\t" + key + "\t" + r.uid + "\t\t\t\t\t\t" + std::to_string(r.progress) +
           "\t" + std::to_string(r.avatar) + "\t" + std::to_string(r.bodyFrame) + "\n";
  }
  return out;
}

std::vector<ScoreRow> demoRankers(long long day, int secondOfDay) {
  std::vector<ScoreRow> rows;
  for (const Demo& d : kDemos) {
    const long long progress = 1 + static_cast<long long>(d.stagesPerHour) * secondOfDay / 3600;
    rows.push_back({d.uid, day, progress, progress, 0, d.name, d.avatar, d.bodyFrame});
  }
  return rows;
}

}  // namespace pikorin::server
