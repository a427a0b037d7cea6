/*
 * Works out the numbers behind the battle party: what a friend's level is worth, the sum over the
 * hired friends, the damage of a hit, and the timing and picture of a slot. updateFriendData fills
 * the records that hiredFriendsPow and friendHitDamage read, so it has to run again after a level
 * changes.
 */
#include "battle/party_rules.h"

#include <cmath>

#include "battle/round_up.h"
#include "battle/tap_rules.h"
#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin::rules {

double friendPow(double lv, int id) {
  return lv * std::ceil(std::pow(id, 2.4)) + std::ceil(lv * lv) - 1;
}

void updateFriendData(std::vector<FriendRecord>& friends, const std::function<int(int id)>& friendLv) {
  for (std::size_t k = 0; k < friends.size(); ++k) {
    FriendRecord& f = friends[k];
    f.id = static_cast<int>(k) + 1;
    f.lv = friendLv(f.id);
    f.nowAtk = friendPow(f.lv, f.id);
  }
}

double hiredFriendsPow(std::span<const FriendRecord> friends) {
  double sum = 0;
  // Level 0 must be skipped, since friendPow gives −1 there instead of 0 and would lower the sum.
  for (const FriendRecord& f : friends)
    if (f.lv > 0) sum += f.nowAtk;
  return sum;
}

PartyPower getFriendsPow(double friendsPow, double gachaPow, double evoLv) {
  PartyPower out;
  out.total = friendsPow + gachaPow;
  if (evoLv > 1) {
    out.evoLvRate = evolutionFactor(evoLv);
    out.total *= *out.evoLvRate;
  }
  return out;
}

double getTotalFriendPow(double friendsPow) { return textToNumber(toFixed(friendsPow / 3, 2)); }

std::optional<double> friendHitDamage(const FriendRecord& friendRecord, double evoLvRate) {
  if (friendRecord.lv <= 0) return std::nullopt;
  return roundUp(friendRecord.nowAtk * evoLvRate);
}

AnimeFriendTiming animeFriendTiming(int probe, double r) {
  // restDelay takes the stagger back, so slots keep their offsets: probe 17 at r = 1 waits 1.5,
  // steps for 1.2 and rests 1.5, 4.2 in all.
  const double stagger = static_cast<double>(probe) / kPartyProbeCount * 3 * r;
  return {.startDelay = stagger,
          .stepLength = 1.2 * r,
          .moveIn = 0.5 * r,
          .hitAt = 0.5 * r,
          .moveBackAt = 0.61 * r,
          .moveBack = 0.6 * r,
          .restDelay = 3 * r - stagger};
}

std::optional<std::size_t> partyCharaIndex(double evoLv, int slot, std::size_t tableLen) {
  if (!(evoLv >= 100) || !std::isfinite(evoLv) || tableLen == 0) return std::nullopt;
  // Reduced while still a double: floor(evoLv / 100) may lie far beyond any integer type.
  const auto base = static_cast<std::size_t>(std::fmod(std::floor(evoLv / 100), static_cast<double>(tableLen)));
  // Level 250, slot 5 and a table of 4 give (2 + 1) % 4 = 3.
  return (base + static_cast<std::size_t>(slot) % tableLen) % tableLen;
}

}  // namespace pikorin::rules
