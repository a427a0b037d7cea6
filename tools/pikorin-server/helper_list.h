#pragma once
// The players the trial castle offers as helpers, kept in memory: everyone who has asked for
// helpers, with the name and stage they asked with. The caller serialises access.

#include <string>
#include <vector>

namespace pikorin::server {

struct HelperPlayer {
  std::string uid;
  std::string name;
  long long stage = 1;
};

class HelperList {
 public:
  static constexpr std::size_t kListed = 10;

  // Remembers the asker from the request's fields: uid, and userName as the game sends it
  // ("NAME /stageNo=STAGE /coin=..."). An asker without a uid is not remembered.
  void remember(const std::string& uid, const std::string& userName);
  // The reply for uid: up to ten other players, best stage first, one line each of name, rank
  // (the place), score (the stage), uid and frame 1, tab-separated; "" when there is none.
  std::string reply(const std::string& uid) const;

  std::vector<HelperPlayer> players() const { return players_; }
  void setPlayers(std::vector<HelperPlayer> players) { players_ = std::move(players); }

 private:
  std::vector<HelperPlayer> players_;  // in order of first asking
};

}  // namespace pikorin::server
