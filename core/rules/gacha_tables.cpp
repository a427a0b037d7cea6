/*
 * Creates weapon and character records by rarity and turns copy counts into looks, attack and tap
 * power. Attack and percent share two terms: strengtheningRate, read from row 0 of the evolution
 * table, and evolutionRate, which sums evolutionRowRate over the later rows. Nothing is cached
 * here, so a result depends on its arguments and the constant tables alone.
 */
#include "core/rules/gacha_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pikorin {

namespace {

// The record is filled by position, so the arguments must keep the order of its fields; rare stays
// 0 here.
std::shared_ptr<WeaponRecord> weapon(const char* key, const char* name, const char* en, int frame, double baseRate,
                                     double per) {
  return std::make_shared<WeaponRecord>(WeaponRecord{key, name, en, frame, baseRate, per});
}

std::shared_ptr<GachaCharaRecord> chara(const char* key, const char* name, const char* en, int frame, double baseRate) {
  return std::make_shared<GachaCharaRecord>(GachaCharaRecord{key, name, en, frame, 1, baseRate});
}

}  // namespace

// Each call makes new records, so a change to one is not seen in the list of another call. An
// unknown rarity gives an empty list.
WeaponList makeWeaponList(int rarity) {
  switch (rarity) {
    case 1:
      return {weapon("item_wepon_finger", "タップフィンガー", "Tap Finger", 1, 1, 0.2)};
    case 2:
      return {weapon("item_wepon_knife", "タップナイフ", "Tap Knife", 15, 4, 1)};
    case 3:
      return {weapon("item_wepon_gun1", "タップライフル", "Tap Rifle", 67, 15, 10)};
    case 4:
      return {weapon("item_wepon_gun2", "タップマシンガン", "Tap Machine Gun", 424, 100, 88.8)};
    default:
      return {};
  }
}

GachaCharaList makeGachaCharaList(int rarity) {
  switch (rarity) {
    case 1:
      return {chara("item_giko_tensi", "ギコ天使", "Giko-Angel", 165, 0.5),
              chara("item_giko_devil", "ギコデビル", "Giko-Devil", 164, 0.5),
              chara("item_taboeru", "タボエル", "Taboel", 162, 0.5),
              chara("item_gikoeru", "ギコエル", "Gikoel", 160, 0.5),
              chara("item_moraraeru", "モララエル", "Morarael", 161, 0.5)};
    case 2:
      return {chara("item_bekko_tank", "べっこ戦車", "Bekko-Tank", 207, 1.5),
              chara("item_airship_syobon", "飛空艇ｼｮﾎﾞｰﾝ", "Airship Shobon", 44, 1.5)};
    case 3:
      return {chara("item_bekko_robo", "べっこモビルスーツ", "Bekko-Robo", 208, 5),
              chara("item_fusagikoel", "フサギコエル", "Fusagikoel", 189, 5)};
    default:
      return {};
  }
}

GachaCharaList joinGachaCharaLists(std::initializer_list<const GachaCharaList*> lists) {
  GachaCharaList all;
  for (const GachaCharaList* list : lists) all.insert(all.end(), list->begin(), list->end());
  return all;
}

// Rarity 3 is whatever the first two bands leave over, so a changed R or SR rate moves its chance
// too.
int gachaRarity(double r) {
  if (r <= _gacha_R_rate) return 1;
  if (r <= _gacha_R_rate + _gacha_SR_rate) return 2;
  return 3;
}

// The counts ascend, so the last row reached wins: 20 copies pass 5 and 15 and give look 3.
int evolutionLook(double copies) {
  int look = 1;
  for (std::size_t row = 1; row < _shinkaArray.size(); ++row)
    if (copies >= _shinkaArray[row].count) look = static_cast<int>(row) + 1;
  return look;
}

double evolutionSteps(const ShinkaRow& row, double copies) { return std::floor(copies / row.count); }

double strengtheningRate(double baseRate, double copies) {
  return copies > 0 ? baseRate * (copies - 1) * _shinkaArray[0].rate : 0;
}

double evolutionRowRate(double baseRate, const ShinkaRow& row, double copies) {
  return baseRate * evolutionSteps(row, copies) * row.rate;
}

// Rows add up instead of replacing each other: 16 copies give 3 × 0.3 + 1 × 0.5 = 1.4 times
// baseRate.
double evolutionRate(double baseRate, double copies) {
  double sum = 0;
  for (std::size_t row = 1; row < _shinkaArray.size(); ++row) sum += evolutionRowRate(baseRate, _shinkaArray[row], copies);
  return sum;
}

// With baseRate 0.5, 5 copies and basePower 100 this is 50 × (1 + 0.2 + 0.15) = 67.5.
double gachaCharaAttack(double baseRate, double copies, double basePower) {
  if (!(copies > 0)) return 0;
  const double b = baseRate * basePower;
  return b * (1 + strengtheningRate(baseRate, copies) + evolutionRate(baseRate, copies));
}

// Unlike the attack, this has no guard for zero copies: it then gives the bare baseRate, 50 for
// 0.5.
double gachaCharaPercent(double baseRate, double copies) {
  return (baseRate + strengtheningRate(baseRate, copies) + evolutionRate(baseRate, copies)) * 100;
}

int getGachaBunbo(int copies, bool isSinka) {
  // In doubles: a patched count near the int limit must not overflow on its way up.
  const double n = copies, step = _shinkaArray[1].count;
  const double below = std::floor(n / step) * step;
  double target = std::ceil(n / step) * step;
  // The tests run from the highest row down, and a count equal to a threshold still shows that
  // threshold: 15 gives 15, 16 gives 35. Past 77, 78 gives 80, and 80 gives 85, or 80 with
  // isSinka.
  if (n > _shinkaArray[4].count) target = below + (isSinka ? 0 : step);
  else if (n > _shinkaArray[3].count) target = _shinkaArray[4].count;
  else if (n > _shinkaArray[2].count) target = _shinkaArray[3].count;
  else if (n > _shinkaArray[1].count) target = _shinkaArray[2].count;
  // Zero copies round up to a target of 0, so the first step of 5 replaces it.
  if (target <= 0) target = step;
  return static_cast<int>(std::min(target, static_cast<double>(std::numeric_limits<int>::max())));
}

// For 16 copies at baseRate 4: 64 for the copies, 3 × 2 × 4 = 24 from the first row and 1 × 5 × 4
// = 20 from the second, 108 in all.
double weaponShare(const WeaponRecord& weapon, double copies) {
  if (!(copies > 0)) return 0;
  double share = copies * weapon.baseRate;
  for (const WeaponShinkaRow& row : _weponShinkaRateArray)
    if (copies >= row.count) share += std::trunc(copies / row.count) * row.rate * weapon.baseRate;
  return share;
}

}  // namespace pikorin
