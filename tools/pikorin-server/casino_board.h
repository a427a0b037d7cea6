#pragma once
// The betting game's side of the server: the event ranking of a day as the game reads it (one
// line per player, best progress first), the demo players that fill it in local play, the day key
// the game sends back to ask for a result, and the bet log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server_database.h"

namespace pikorin::server {

// Bets close at 22:00 and a day's ranking is final at 00:30 of the next day, Japan time.
inline constexpr int kCasinoClosingSecond = 22 * 3600;
inline constexpr int kRankingFixedSecond = 30 * 60;

// Seconds since the Japan midnight of the moment.
int japanSecondOfDay(std::int64_t unixSeconds);
// "YYYYMMDD" of a ranking day, and back; nothing for a text that is no such key.
std::string casinoDayKey(long long day);
std::optional<long long> casinoDayOfKey(const std::string& key);

// The day's players, best progress first, ties in the order given: 12 fields, tab
// separated (0 name, 1 place, 2 day key, 3 id, 9 progress, 10 avatar, 11 body frame).
std::string rankerLines(const std::vector<ScoreRow>& scores, long long day);
// A few made-up players whose progress rises through the day up to secondOfDay (the whole day
// for a day that has ended).
std::vector<ScoreRow> demoRankers(long long day, int secondOfDay);

// One line of the bet log as it came.
struct BetLogLine {
  std::string uid;
  std::string line;
  bool isCoin = false;
  std::int64_t time = 0;  // Unix seconds
};

}  // namespace pikorin::server
