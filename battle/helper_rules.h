#pragma once
// The helper players of the trial castle: one helper of the list, the server's reply read into
// helpers, the ten placeholders shown until the server has answered, the stray helper offered
// last, the strike's multiple from a helper's rank and the picker's row text. Plain functions.

#include <string>
#include <string_view>
#include <vector>

namespace pikorin::rules {

// One helper of the list. Name and score arrive from other players and are kept escaped, ready
// for the marked-up texts they are shown in.
struct HelperLine {
  std::string name;
  std::string rank;   // the rank of the day as the server sent it
  std::string score;  // the clear count, shown as a number when it reads as one
  std::string uid;    // identifies the helper in the list
  int frame = 1;      // the avatar's character art frame
  int bodyFrame = 1;  // the avatar's body look
  bool isNone = false;  // the stray helper
};

// "<", ">" and "&" as entities.
std::string escapeMarkup(std::string_view text);

// The helpers of a reply: one per line, fields split by tabs (name, rank, score, uid, frame and
// an optional body frame). Blank lines and lines of fewer than five fields are skipped; a frame
// outside 1 to maxFrame and a body frame outside 1 to 5 read as 1.
std::vector<HelperLine> readHelperReply(std::string_view reply, int maxFrame);

// The stray helper, always offered last: rank 99999, a strike of 0.1 times.
HelperLine strayHelper();

// The ten placeholders "Student player k" / "練習生k", ranks firstRank + 4(k − 1), clear count
// "???", uid k, in order (the caller shuffles them).
std::vector<HelperLine> placeholderHelpers(int firstRank, bool isEnglish);

// The strike's multiple of the Super Slash damage: 10 / rank with two decimals, at least 0.1. A
// rank below 1 or no number at all (a broken line) counts as the weakest helper.
double powRate(std::string_view rank);

// The picker's row: the name, today's rank and clear count, and the strike's multiple.
std::string helperRowText(const HelperLine& helper, double rate, bool isEnglish);

}  // namespace pikorin::rules
