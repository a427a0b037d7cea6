#pragma once
// Local play's made-up event rankings: a new player sees an event result on their second start.

#include <string>

namespace pikorin::server {

// Ten lines of yesterday's ranking for the log file name: nine rankers from the nickname list and
// the asking uid at a place from 1 to 10 taken from the name, each line with its prize.
std::string demoEventLog(const std::string& logFileName, const std::string& uid);

}  // namespace pikorin::server
