#pragma once
// The four tap weapons, the nine gacha characters, their evolution tables and the draw rates.

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pikorin {

// A tap weapon; copies owned are counted under `key`. The draw sets `rare` on the record.
struct WeaponRecord {
  std::string key;
  std::string name;  // Japanese; the weapon gacha shows `en` in an English run
  std::string en;
  int frame = 0;
  double baseRate = 0;  // tap power multiplier added by one copy
  double per = 0;       // draw chance in percent, shown for rarity 5 − own rarity
  int rare = 0;
};

// A character of the character gacha; copies drawn are counted under `key`.
struct GachaCharaRecord {
  std::string key;
  std::string name;  // Japanese; the economy switches it to `en` in an English run
  std::string en;
  int frame = 0;        // art frame, a character of the collection table
  double nowAtk = 1;    // computed by the economy
  double baseRate = 0;  // share of the party's base power
  int rare = 0;
};

// Records are shared: the lists by rarity and the joined list hold the same objects.
using WeaponList = std::vector<std::shared_ptr<WeaponRecord>>;
using GachaCharaList = std::vector<std::shared_ptr<GachaCharaRecord>>;

// The weapon list of one rarity (1 to 4, shown as N, R, SR, UR): one record each.
WeaponList makeWeaponList(int rarity);
// The gacha characters of one rarity (1 to 3): 5, 2 and 2 records.
GachaCharaList makeGachaCharaList(int rarity);
// The lists joined in order, sharing their records.
GachaCharaList joinGachaCharaLists(std::initializer_list<const GachaCharaList*> lists);

// One step of a character's evolution: every `count` copies, `rate` × baseRate more attack.
struct ShinkaRow {
  int count;
  double rate;
  double per;  // the rate in percent, as the texts print it
  double bai;  // the rate as a multiple, as the texts print it
};
// Row 0 is the strengthening of every copy after the first; rows 1 to 4 golden, prism, sword and
// emblem evolution.
inline constexpr std::array<ShinkaRow, 5> _shinkaArray = {
    {{1, 0.1, 10, 1}, {5, 0.3, 30, 3}, {15, 0.5, 50, 5}, {35, 1, 100, 10}, {77, 3, 300, 30}}};

struct WeaponShinkaRow {
  int count;
  double rate;
  double per;
};
inline constexpr std::array<WeaponShinkaRow, 4> _weponShinkaRateArray = {
    {{5, 2, 200}, {15, 5, 500}, {35, 10, 1000}, {77, 25, 2500}}};

inline constexpr double _gacha_R_rate = 0.88;
inline constexpr double _gacha_SR_rate = 0.1;
inline constexpr double _gacha_UR_rate = 0.02;

// Rarity 1 to 3 of a character card for a uniform r in [0, 1): 1 up to 0.88, 2 up to 0.98.
int gachaRarity(double r);
// The evolution look 1 to 5 of a character with n copies (the highest evolution row reached).
int evolutionLook(double copies);
// How many steps of an evolution row n copies give (every `count`-th copy).
double evolutionSteps(const ShinkaRow& row, double copies);
// baseRate × (n − 1) × 0.1 for n copies (0 without copies).
double strengtheningRate(double baseRate, double copies);
// The bonus of one evolution row: baseRate × steps × the row's rate.
double evolutionRowRate(double baseRate, const ShinkaRow& row, double copies);
// Sum over the evolution rows 1 to 4 of their bonuses.
double evolutionRate(double baseRate, double copies);
// Attack of one gacha character with n copies for the party's base power; 0 without copies.
double gachaCharaAttack(double baseRate, double copies, double basePower);
// The share of the party's base power the draw cards and dialogs print, in percent: baseRate,
// strengthening and evolution added once each (the attack itself counts baseRate twice).
double gachaCharaPercent(double baseRate, double copies);
// The copy count to reach next, shown after the count and a slash: 5, 15, 35, 77, then every
// fifth copy. Once past 77, a count on a multiple of five that has just evolved (isSinka) shows
// itself as the target.
int getGachaBunbo(int copies, bool isSinka);
// Share of one weapon with n copies in the tap power multiplier: n × baseRate plus the
// evolution bonus of every row it reaches.
double weaponShare(const WeaponRecord& weapon, double copies);

}  // namespace pikorin
