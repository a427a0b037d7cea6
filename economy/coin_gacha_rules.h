#pragma once
// The rules of the coin gacha: six prizes of hours of coins picked by running sums of their chances
// (added in doubles, so a roll equal to the double nearest 0.9189 already wins the 4th prize), the
// light-ray frame of a roll, and the chain bonus of a visit.

#include <array>
#include <string>

namespace pikorin::rules {

struct CoinPrize {
  int place;     // 6 for the 6th prize … 1 for the 1st
  double hours;  // of coins
  int rarity;    // stars out of six
  int bgFrame;   // the card's background
  const char* winKey;
  const char* nameJa;
  const char* nameEn;
  const char* chance;  // in per cent, as the prize list prints it
};

// From the commonest (6th) to the rarest (1st).
const std::array<CoinPrize, 6>& coinPrizes();
// The prize a roll r in [0, 1) wins.
const CoinPrize& coinPrize(double r);
// 1 up to the 5th prize, 2 for the 4th, 3 for the 3rd and better.
int coinRareFrame(double r);
// The coins of a prize card when d prize cards came before it in the visit: ceil(hourCoins ×
// (1 + 0.1 d)).
double chainedCoins(double hourCoins, int d);
// The bonus per cent of the next prize card after d prize cards.
inline int chainBonusPercent(int d) { return d * 10; }

}  // namespace pikorin::rules
