#pragma once
// The server's ranking pages, shown by the game's web page view: the top 100 of a board with the
// asking player's row marked and their place when they are lower, in the asked language.

#include <cstdint>
#include <optional>
#include <string>

#include "server_database.h"

namespace pikorin::server {

// The day of the daily ranking a moment belongs to: days since 1970-01-01 in Japan time (UTC+9).
long long japanDay(std::int64_t unixSeconds);

// The page of a board type ("event", "day", "week", "total", "dendou"); nothing for any other.
std::optional<std::string> rankingPage(const ServerDatabase& db, const std::string& type, bool isEnglish,
                                       const std::string& myID, long long today);

// What an unknown page gets, with the title the game's view looks for.
extern const char* const kNotFoundPage;

}  // namespace pikorin::server
