/*
 * Computes payout rates, Japan dates and stakes from plain numbers and text, without any state.
 * Both date functions shift the time by nine hours first and then count in whole days.
 */
#include "ranking/bet_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text/number_format.h"
#include "core/text/text_clean.h"
#include "core/text/civil_date.h"

namespace pikorin {

namespace {

constexpr double kBaseRate = 1.1;
constexpr double kJapanOffsetSeconds = 9 * 3600;

struct RateSteps {
  // capWorse limits ranks with a larger number than the base rank, capBetter those with a smaller
  // one.
  double step, capWorse, capBetter;
};
constexpr RateSteps kGemSteps{0.1, 3, 3};
constexpr RateSteps kCoinSteps{0.2, 4, 9};

// The rate as its two-decimal text reads back.
double twoDecimals(double rate) { return std::strtod(toFixed(rate, 2).c_str(), nullptr); }

double japanSeconds(double unixSeconds) { return std::floor(unixSeconds) + kJapanOffsetSeconds; }

}  // namespace

std::array<double, kRateRows> casinoRates(int baseRank, bool isGemBet, bool isCapped) {
  const RateSteps& s = isGemBet ? kGemSteps : kCoinSteps;
  std::array<double, kRateRows> rates{};
  for (int r = 1; r <= kRateRows; ++r) {
    // A coin bet on base rank 10 gives rank 5 a rate of 2.1; rank 30 would give 5.1 and is cut to
    // 4.
    double rate = kBaseRate + std::abs(baseRank - r) * s.step;
    rate = std::min(rate, r > baseRank ? s.capWorse : s.capBetter);
    if (isCapped) {
      if (r == 1) rate = std::min(rate, 1.5);
      rate = std::min(rate, 3.0);
    }
    if (r == baseRank) rate = kBaseRate;
    // Removes the noise of binary fractions, such as 1.3000000000000003 for 1.3.
    rates[r - 1] = twoDecimals(rate);
  }
  return rates;
}

int japanHour(double unixSeconds) {
  const long long s = static_cast<long long>(japanSeconds(unixSeconds));
  // The second remainder keeps times before 1970 within 0 to 86399.
  const long long inDay = ((s % 86400) + 86400) % 86400;
  return static_cast<int>(inDay / 3600);
}

std::string japanDateText(double unixSeconds) {
  const long long s = static_cast<long long>(japanSeconds(unixSeconds));
  // Rounds down, so second -1 falls on day -1 and not on day 0.
  const long long days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  const CivilDate d = civilFromDays(days);
  const long long yy = ((d.year % 100) + 100) % 100;
  return std::to_string(yy) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

int readStake(std::string_view typed) {
  const double n = replaceNumZenToHan(trim(RemStr(typed, {"個"})));
  if (!std::isfinite(n)) return 0;
  // Clamped before the cast, because a double outside the int range has no defined conversion. The
  // limit kMaxStake is not applied here.
  return static_cast<int>(std::clamp(std::trunc(n), -1e9, 1e9));
}

int presetStake(int validGem) {
  if (validGem <= 0) return 1;
  // 10 gems give 4; 3000 would give 1000 and is held to 999.
  return std::min((validGem + 2) / 3, kMaxStake);
}

}  // namespace pikorin
