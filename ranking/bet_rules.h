#pragma once
// The betting game's rules that need no screen: the payout rates of the hundred ranks, the
// Japan date of a server time, and how a typed stake reads.

#include <array>
#include <string>
#include <string_view>

namespace pikorin {

inline constexpr int kRateRows = 100;
inline constexpr int kMaxStake = 999;
// Bets close at this hour of the Japan day.
inline constexpr int kBetClosingHour = 22;

// The rates of the predicted ranks 1 to 100 for a ranker whose base rank is baseRank (yesterday's
// place, else today's): the further from it, the higher, up to the caps of the bet kind; a capped
// ranker pays at most 1.5 for first place and 3 anywhere; the base rank itself always pays 1.1.
// Two decimals.
std::array<double, kRateRows> casinoRates(int baseRank, bool isGemBet, bool isCapped);

// The hour (0 to 23) and the "yy/m/d" date of a Unix time in Japan Standard Time (UTC+9).
int japanHour(double unixSeconds);
std::string japanDateText(double unixSeconds);

// The stake the player typed: every "個" gone, trimmed, full-width digits read as ASCII ones, the
// fraction cut off; a text that is no number gives 0.
int readStake(std::string_view typed);
// The stake the field starts with: a third of the gems that may be staked, rounded up, between 1
// and 999.
int presetStake(int validGem);

}  // namespace pikorin
