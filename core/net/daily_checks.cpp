// The daily login draw, granted with a trusted server time, and the app update test.
#include <cmath>
#include <string>

#include "core/net/daily_checks.h"
#include "core/log.h"
#include "core/number_text.h"
#include "core/text/date_format.h"

namespace pikorin {

// Without a battle the screen is never busy and start-up counts as unfinished.
bool DailyChecks::mustWait() const { return gate_ && gate_->loginGachaMustWait(); }

void DailyChecks::openLoginGacha() {
  if (opener_)
    opener_->showLoginGacha();
  else
    trace("login draw granted (no draw screen yet)");
}

void DailyChecks::checkLoginBonus(double serverSec) {
  // With no date yet, or start-up unfinished, this stores only the placeholder 1 and grants
  // nothing; the day comparison is left to a later call.
  if (!save_.loadLocal("loginBonusDate").truthy() || !(gate_ && gate_->isInitOK())) {
    save_.saveLocal("loginBonusDate", 1);
    return;
  }
  const LocalTime t = localTimeOf(serverSec * 1000);
  const std::string day = std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
  // Asked before the day test because it also stores the version: an update on a new day then
  // gives one draw, not another at the next check.
  const bool up = isVersionUp();
  if (!up && Value::deepEquals(save_.loadLocal("loginBonusDate"), Value(day))) return;
  if (mustWait())
    save_.saveLocal("isLoginGacha", true);
  else
    openLoginGacha();
  save_.saveLocal("loginBonusDate", day);
}

void DailyChecks::checkLoginGacha() {
  if (save_.loadLocal("isLoginGacha").truthy() && !mustWait()) openLoginGacha();
}

// The dots go before the comparison, so "1.2.3" counts as 123. With nothing stored, or an empty
// text, the test is true and stores the current version.
bool DailyChecks::isVersionUp() {
  std::string digits;
  for (char c : device_.getAppVersion())
    if (c != '.') digits += c;
  const std::int32_t current = toInt32(textToNumber(digits));
  const Value& stored = save_.loadLocal("lastVersion");
  bool up = true;
  if (!stored.isUndefined() && !(stored.isText() && stored.asText().empty())) {
    const double last = stored.toNumber();
    // A stored fraction or a text that is no number counts as 0.
    up = (last == std::trunc(last) ? last : 0) < current;
  }
  if (up) save_.saveLocal("lastVersion", current);
  return up;
}

}  // namespace pikorin
