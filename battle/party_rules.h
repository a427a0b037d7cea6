#pragma once
// The party rules of the battle: a friend's power, the party's total, the rhythm of a party
// slot's attack and the master-table characters that evolution puts in the slots.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/rules/friend_table.h"

namespace pikorin::rules {

// pow(L, i) = L × ⌈i^2.4⌉ + ⌈L²⌉ − 1: the power of friend `id` at level `lv`.
double friendPow(double lv, int id);

// Completes every record from the stored levels ("friendLv" + id, as `friendLv(id)` reads them):
// id = place + 1, lv, and nowAtk = friendPow(lv, id).
void updateFriendData(std::vector<FriendRecord>& friends, const std::function<int(int id)>& friendLv);

struct PartyPower {
  double total = 0;
  // The evolution factor to store in `_evoLvRate`; none when "evoLv" is 1 or less (it keeps its value).
  std::optional<double> evoLvRate;
};

// The sum of the hired friends' nowAtk: the base power the gacha characters' share builds on.
double hiredFriendsPow(std::span<const FriendRecord> friends);
// `getFriendsPow`: the hired friends' power plus the gacha characters' share `gachaPow`, times
// the evolution factor.
PartyPower getFriendsPow(double friendsPow, double gachaPow, double evoLv);
// `getTotalFriendPow`: the party's damage per second, friendsPow / 3 to two decimals.
double getTotalFriendPow(double friendsPow);

// The damage of one party hit: nowAtk × `_evoLvRate`, rounded up; none from a friend not hired
// (its slot is hidden and skips its attack).
std::optional<double> friendHitDamage(const FriendRecord& friendRecord, double evoLvRate);

// The party slots are probed as pos1 … pos34; the attack rhythm staggers by the probe number.
inline constexpr int kPartyProbeCount = 34;

// One round of a slot's endless attack cycle (`animeFriend`), in seconds, r the speed factor
// (1 normal, smaller is faster). The step starts after startDelay and lasts stepLength; from its
// start the slot flies to the enemy for moveIn, hits at hitAt, flies back from moveBackAt for
// moveBack; restDelay after the step's end the next round begins. A round lasts 4.2 r.
struct AnimeFriendTiming {
  double startDelay = 0;
  double stepLength = 0;
  double moveIn = 0;
  double hitAt = 0;
  double moveBackAt = 0;
  double moveBack = 0;
  double restDelay = 0;
};
AnimeFriendTiming animeFriendTiming(int probe, double r);

// Index into `_allArray` of the character party slot `slot` (from 0), and friend row `slot` of
// the friends list, show at evolution level `evoLv`: (floor(evoLv / 100) + slot) mod tableLen,
// from level 100 on. Any level a patch may write stays in the table; none below 100, for a level
// that is no finite number, or with an empty table.
std::optional<std::size_t> partyCharaIndex(double evoLv, int slot, std::size_t tableLen);

}  // namespace pikorin::rules
