/*
 * Keeps one entry per uid, overwritten in place when that player asks again, and turns the other
 * players' entries into a ranked text reply. Text is stripped of separators when it is remembered,
 * so the reply can join the stored fields as they are. Entries put in through setPlayers skip that
 * cleaning.
 */
#include "helper_list.h"

#include <algorithm>
#include <charconv>

namespace pikorin::server {

namespace {

constexpr std::string_view kStageMark = " /stageNo=";

// Tabs and line breaks would split the reply's fields and lines.
std::string oneField(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

void HelperList::remember(const std::string& uid, const std::string& userName) {
  if (uid.empty()) return;
  const std::size_t mark = userName.find(kStageMark);
  HelperPlayer player{oneField(uid), oneField(userName.substr(0, mark)), 1};
  if (mark != std::string::npos) {
    const char* from = userName.data() + mark + kStageMark.size();
    long long stage = 0;
    // Parsing stops at the first non-digit, so "Ann /stageNo=12 /coin=5" gives the name "Ann" and
    // stage 12. A missing, malformed or overflowing number, or one below 1, leaves the stage at 1.
    const auto [end, ec] = std::from_chars(from, userName.data() + userName.size(), stage);
    if (ec == std::errc() && end != from && stage >= 1) player.stage = stage;
  }
  auto known = std::find_if(players_.begin(), players_.end(), [&](const HelperPlayer& p) { return p.uid == player.uid; });
  if (known != players_.end())
    *known = std::move(player);
  else
    players_.push_back(std::move(player));
}

std::string HelperList::reply(const std::string& uid) const {
  std::vector<const HelperPlayer*> others;
  for (const HelperPlayer& p : players_)
    if (p.uid != uid) others.push_back(&p);
  // Stable, so players on the same stage stay in stored order.
  std::stable_sort(others.begin(), others.end(), [](const HelperPlayer* a, const HelperPlayer* b) { return a->stage > b->stage; });
  if (others.size() > kListed) others.resize(kListed);
  std::string text;
  for (std::size_t place = 0; place < others.size(); ++place) {
    const HelperPlayer& p = *others[place];
    text += p.name + "\t" + std::to_string(place + 1) + "\t" + std::to_string(p.stage) + "\t" + p.uid + "\t1\n";
  }
  return text;
}

}  // namespace pikorin::server
