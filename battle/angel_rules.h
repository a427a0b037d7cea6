#pragma once
// The numbers of the angel's visits and its chests: when the angel comes, when a chest offers the
// ad reward instead of a buff, what each chest gives and what its countdown label reads.

#include <cmath>
#include <string>

namespace pikorin::rules {

// Seconds before flight n (counted from 0): half a minute for the first, then one to three minutes.
inline double nextAngelDelay(int n, double u) { return n == 0 ? 30 : 60 + 120 * u; }

// The chance that chest number takaraCount (counted from 1) offers the ad reward; the first never does.
inline double adOfferChance(int takaraCount) {
  if (takaraCount < 2) return 0;
  if (takaraCount == 2) return 0.33;
  if (takaraCount == 3) return 0.5;
  return 0.55;
}

// Whether a chest may offer the ad reward at all (the random draw aside): the last interstitial
// attempt a minute back, no boss, past stage 10, not the first chest.
struct AdOfferState {
  double msSinceLastBanner;
  bool isBoss;
  int stageNo;
  int takaraCount;
};
inline bool adOfferPossible(const AdOfferState& s) {
  return s.msSinceLastBanner > 60000 && !s.isBoss && s.stageNo > 10 && s.takaraCount >= 2;
}

// The ad chest's coins: 9 to 13 enemies' gold (8 only for a draw of exactly 0).
inline double adRewardCoins(double gold, double u) { return std::floor(gold * std::ceil(8 + 5 * u)); }

// The buff chests' kinds, numbered as the skills' timed kinds are.
enum class ChestKind { AutoTap = 1, CriticalUp = 2, SpeedUp = 3, DamageUp = 4, Coins = 5 };
inline ChestKind chestKind(double r) {
  if (r < 0.2) return ChestKind::AutoTap;
  if (r < 0.4) return ChestKind::CriticalUp;
  if (r < 0.6) return ChestKind::SpeedUp;
  if (r < 0.8) return ChestKind::DamageUp;
  return ChestKind::Coins;
}

// A buff's own seconds: 7 to 12, the ends half as likely as the values between.
inline double chestSeconds(double u) { return 7 + std::floor(5 * u + 0.5); }

// The coins of every chest: 4 or 5 enemies' gold (3 only for a draw of exactly 0).
inline double chestCoins(double gold, double u) { return gold * std::ceil(3 + 2 * u); }

// The factor of the party's attack cycles while a speed chest runs, and the damage factor of a
// damage chest.
inline constexpr double kChestSpeedRate = 0.3;
inline constexpr double kChestDamageRate = 2;
inline constexpr double kChestTapsPerSecond = 7;

// The whole seconds a countdown shows, never below 0 (the clock runs on while the game is away).
inline int countDownSeconds(double sec, double elapsedMs) {
  const double left = sec - elapsedMs / 1000;
  return left > 0 ? static_cast<int>(left) : 0;
}

inline std::string countDownHtml(const std::string& label, int s, bool isEnglish) {
  return "<font color='#000000' size='18'>" + label + (isEnglish ? " " : ":残り") + std::to_string(s) +
         (isEnglish ? "sec" : "秒") + "</font>";
}

}  // namespace pikorin::rules
