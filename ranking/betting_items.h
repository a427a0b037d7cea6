#pragma once
// The rows of the betting lists: today's rankers, and the hundred ranks of a picked ranker.

#include <array>
#include <string>

#include "core/ui/scroll_list.h"
#include "ranking/bet_rules.h"

namespace pikorin {

// A ranker of today's list; the row's avatar is ScrollListItem::frame and ::bodyFrame.
struct RankerItem : ScrollListItem {
  std::string uid;
  std::string name;
  int rank = 0;       // today's place
  std::string score;  // today's stage, written for the player
  std::array<double, kRateRows> rateArray{};  // set when the ranker is picked
};

// One predicted rank of the picked ranker.
struct RankRateItem : ScrollListItem {
  std::string name;  // the row's markup
  int rank = 0;
  double rate = 0;
};

}  // namespace pikorin
