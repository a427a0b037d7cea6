/*
 * Computes the skill bar's goal times, labels and damage from plain arguments. A goal time from
 * wazaGoalTime is later tested by isWazaReady, whose answer wazaLabel turns into the state that
 * wazaLabelHtml writes out.
 */
#include "battle/skill_rules.h"

#include <cmath>
#include <string>

#include "battle/round_up.h"
#include "battle/tap_rules.h"
#include "core/rules/skill_table.h"
#include "core/text/date_format.h"

namespace pikorin::rules {

double wazaGoalTime(int id, double nowMs, double offsetMs) {
  // An unknown id gets no cooldown and is ready once the offset has passed; skill 1 adds 600,000
  // ms.
  if (id < 1 || id > kSkillCount) return nowMs + offsetMs;
  return nowMs + offsetMs + kWazaCooldownSec[static_cast<std::size_t>(id - 1)] * 1000.0;
}

bool isWazaReady(double goalMs, double nowMs) { return (goalMs - nowMs) / 1000 <= 0; }

WazaLabel wazaLabel(int level, bool ready, bool isDoing) {
  if (level == 0) return WazaLabel::Unowned;
  if (ready) return WazaLabel::Ready;
  return isDoing ? WazaLabel::Running : WazaLabel::Cooling;
}

std::string wazaLabelHtml(WazaLabel state, double msLeft, bool isEnglish) {
  switch (state) {
    // The question marks are escaped because two of them before "<" form a trigraph in older C++
    // standards.
    case WazaLabel::Unowned: return "<font color='#222222'>\?\?\?</font>";
    case WazaLabel::Ready: return "<font color='#0000FF'>GO!</font>";
    case WazaLabel::Running:
      return isEnglish ? "<font color='#FF0000'>invocation!</font>" : "<font color='#FF0000'>発動中!</font>";
    case WazaLabel::Cooling: return getTimeToDate(msLeft);
  }
  return {};
}

// std::stod throws when the text does not begin with a number.
double wazaPower(int i, int level) { return std::stod(getWazaPower(i, level)); }

double cyougiriDamage(double tapPow, int lv, double attackDamageRate, bool isDouble) {
  const double damage = getNowDamage(tapPow * wazaPower(1, lv), attackDamageRate);
  return isDouble ? damage * 2 : damage;
}

double bunsinTapRate(double tapsPerSecond, double countPerSec) {
  // The ones cancel out: 14 taps a second over 7 give 2, while 5 over 7 stay at 1.
  return tapsPerSecond > countPerSec ? 1 + tapsPerSecond / countPerSec - 1 : 1;
}

double birdDamage(double hpMax, double oeeRate, double oeeSlush, double slashDamage, double factor) {
  if (oeeSlush != 0) return roundUp(slashDamage * factor);
  // 1000 HP at rate 1 gives 333.3, so 334.
  return roundUp(hpMax * (1.0 / 3) * oeeRate);
}

}  // namespace pikorin::rules
