#include "demo_events.h"

#include <functional>

#include "core/nicknames.h"

namespace pikorin::server {

namespace {

constexpr int kPlaces = 10;

// Prizes by place: gems for the top two, a rare ticket for third, drinks, then coins.
const char* prizeOfPlace(int place) {
  if (place == 1) return "gem:5";
  if (place == 2) return "gem:3";
  if (place == 3) return "rGacha:1";
  if (place <= 6) return "drink:3";
  return "coin:10";
}

}  // namespace

std::string demoEventLog(const std::string& logFileName, const std::string& uid) {
  // The same name always gives the same log: every choice comes from the name's hash.
  const std::size_t seed = std::hash<std::string>{}(logFileName);
  const int playerPlace = static_cast<int>(seed % kPlaces) + 1;
  std::string body;
  int other = 0;
  for (int place = 1; place <= kPlaces; ++place) {
    const bool isPlayer = place == playerPlace;
    const std::string name =
        isPlayer ? "You" : std::string(kNicknames[(seed / kPlaces + 7 * static_cast<std::size_t>(other)) % kNicknames.size()]);
    const std::string lineUid = isPlayer ? uid : "demo-" + std::to_string(place);
    if (!isPlayer) ++other;
    const int score = 300 - place * 17;
    // name, rank, date, uid, five unread fields, score, avatar frame, body frame, prize.
    body += name + "\t" + std::to_string(place) + "\t" + logFileName + "\t" + lineUid + "\t\t\t\t\t\t" +
            std::to_string(score) + "\t" + std::to_string(place) + "\t1\t" + prizeOfPlace(place);
    if (place < kPlaces) body += "\n";
  }
  return body;
}

}  // namespace pikorin::server
