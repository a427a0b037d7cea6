// The resume bonus: while the app is closed the party fights on, and the coins of the minutes
// away are paid at the next server time, twice with the shop's "item_resume".
#include <cmath>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// A device clock this far behind the last server time is not trusted.
constexpr double kClockLagMs = 1'200'000;
constexpr double kDoubleDelaySec = 1.5;

// The flying coins of a bonus: more for a longer time away.
int coinClips(double minutes) {
  if (minutes < 10) return 2;
  if (minutes < 60) return 4;
  if (minutes < 180) return 6;
  if (minutes < 720) return 10;
  return 16;
}

}  // namespace

void Battle::saveResumeTime() {
  double t = server_.getNowTime();
  const Value& last = save_.loadLocal("lastServerTime");
  if (last.isNumber() && t + kClockLagMs < last.toNumber() * 1000) t = last.toNumber() * 1000;
  save_.saveLocal("resumeStartTime", t);
}

double Battle::getResumeBonusValue(double minutes) const {
  const double coins = std::floor(getNowEnemyGold() * minutes / 10 + 0.5);
  return coins < 0 ? 0 : coins;
}

void Battle::getResumeBonus(double serverSec) {
  // Device milliseconds: read whole, never as a 32-bit number. A start that is missing, no
  // number or 0 (which would pay for some 29 million minutes) pays nothing; it is stored now, so
  // the next return counts from here.
  const Value& stored = save_.loadLocal("resumeStartTime");
  const double start = stored.isNumber() ? stored.asNumber() : 0;
  if (!(start > 0)) {
    saveResumeTime();
    return;
  }
  const double minutes = (serverSec * 1000 - start) / 60'000;
  const double coins = std::floor(getResumeBonusValue(minutes));
  if (!(coins >= 1 && minutes >= 1)) return;  // the minutes keep adding up until a bonus pays
  saveResumeTime();
  payResumeBonus(coins, minutes, "");
  if (save_.loadLocal("item_resume").truthy())
    ui_.delayedCall(kDoubleDelaySec, [this, coins, minutes] { payResumeBonus(coins, minutes, "\nDouble!"); });
}

void Battle::payResumeBonus(double coins, double minutes, const std::string& suffix) {
  const double stored = save_.loadLocal("coin").toNumber();
  const double before = std::isnan(stored) ? 0 : stored;
  saveCoin(coins);
  ui_.delayedCall(1, [this, coins, suffix] {
    ui_.animeTxtY(std::string("<font size='40' color='#FFFFFF'>") + (_isEnglish ? "Resume BONUS" : "復帰ボーナス") +
                      suffix + "\n<font color='#FFFF00'>+" + numberToText(coins) + (_isEnglish ? "coin" : "コイン") +
                      "</font></font>",
                  Toolkit::W2, 380, 0xFF0000, 4, -380, false, 2);
  });
  // Each clip writes its share on landing, so the counter climbs in steps to the new balance.
  const int n = coinClips(minutes);
  for (int k = 0; k < n; ++k) addCoinMc(k, before + coins / (n - k));
}

}  // namespace pikorin
