// The daily login draw, granted with a trusted server time, and the app update test.
#include <cmath>
#include <string>

#include "core/game_root.h"
#include "core/log.h"
#include "core/number_text.h"
#include "core/ui/date_format.h"

namespace pikorin {

bool GameRoot::loginGachaMustWait() const {
  const bool boss = isBossSeam ? isBossSeam() : _stageNo % 10 == 0;
  const bool shopTab = tabTypeSeam && tabTypeSeam() == "Shop";
  const bool warning = isWarningVisibleSeam && isWarningVisibleSeam();
  return boss || shopTab || warning;
}

void GameRoot::openLoginGacha() {
  if (showLoginGachaSeam)
    showLoginGachaSeam();
  else
    trace("login draw granted (no draw screen yet)");
}

void GameRoot::checkLoginBonus(double serverSec) {
  if (!loadLocal("loginBonusDate").truthy() || !_isInitOK) {
    saveLocal("loginBonusDate", 1);
    return;
  }
  const LocalTime t = localTimeOf(serverSec * 1000);
  const std::string day = std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
  const bool up = isVersionUp();
  if (!up && Value::deepEquals(loadLocal("loginBonusDate"), Value(day))) return;
  if (loginGachaMustWait())
    saveLocal("isLoginGacha", true);
  else
    openLoginGacha();
  saveLocal("loginBonusDate", day);
}

void GameRoot::checkLoginGacha() {
  if (loadLocal("isLoginGacha").truthy() && !loginGachaMustWait()) openLoginGacha();
}

bool GameRoot::isVersionUp() {
  std::string digits;
  for (char c : getAppVersion())
    if (c != '.') digits += c;
  const std::int32_t current = toInt32(textToNumber(digits));
  const Value& stored = loadLocal("lastVersion");
  bool up = true;
  if (!stored.isUndefined() && !(stored.isText() && stored.asText().empty())) {
    const double last = stored.toNumber();
    up = (last == std::trunc(last) ? last : 0) < current;
  }
  if (up) saveLocal("lastVersion", current);
  return up;
}

}  // namespace pikorin
