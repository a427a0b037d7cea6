/*
 * Works out what a friend's levels cost and deal, and the texts that show it, purely from the
 * level, id and coins passed in. Saving a purchase is left to the caller. Damage figures come from
 * friendPow divided by 3, and bulk buying uses the same price formula as a single level.
 */
#include "battle/friend_rules.h"

#include <cmath>

#include "battle/party_rules.h"
#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin::rules {

namespace {

// Rounds by way of text, so the number equals what is printed: 1.23456 becomes "1.23", then 1.23.
double twoDecimals(double x) { return textToNumber(toFixed(x, 2)); }

// The first character of a buy button is an ideographic space, as on the skill buttons' art.
constexpr const char* kButtonLead = "\u3000";

}  // namespace

// Level 0 of id 0 costs 2^1.05 × 2^2.3, about 10.2, so 11 coins.
double friendPrice(double lv, int id) {
  const double i = id;
  return std::ceil((lv + 1) * std::pow(lv + 2, 1.05) * std::pow(i + 2, 2.3) * (i + 1));
}

double friendDiffPow(double lv, int id) { return twoDecimals((friendPow(lv + 1, id) - friendPow(lv, id)) / 3); }

double friendDps(double lv, int id) { return twoDecimals(friendPow(lv, id) / 3); }

LevelsBought buyFriendLevels(double lv, int id, double coins, const std::function<double()>& nowMs, int maxLevels,
                             double maxMs) {
  // k counts levels on from lv: from level 4, k = 2 prices the step from 6 to 7.
  return buyLevels(coins, [lv, id](int k) { return friendPrice(lv + k, id); }, nowMs, maxLevels, maxMs);
}

FriendRowTexts friendRowTexts(const std::string& displayName, double lv, int id, double price, bool isEnglish) {
  const std::string priceLine = kButtonLead + numberToText(price);
  if (lv <= 0) return {"????", priceLine + (isEnglish ? "\nGET!" : "\n仲間にする"), ""};
  return {displayName + "\nLv<font color='#0000FF'>" + numberToText(lv) + "</font>",
          priceLine + "\n" + (isEnglish ? "Level UP!" : "レベルUP") + "\n<font color='#FF0000'>+" +
              numberToText(friendDiffPow(lv, id)) + "</font>DMG",
          "<font color='#FF0000'>" + addComma(friendDps(lv, id), true, isEnglish) + "</font>DMG/" +
              (isEnglish ? "sec" : "秒")};
}

}  // namespace pikorin::rules
