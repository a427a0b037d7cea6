#include "economy/mugen_gacha_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/rules/gacha_tables.h"
#include "core/text/text_clean.h"

namespace pikorin::rules {

namespace {

// The game's random source as a bit generator for the standard distributions.
class RandomBits {
 public:
  using result_type = std::uint32_t;
  explicit RandomBits(RandomSource& random) : random_(random) {}
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return static_cast<result_type>(random_.next() * 4294967296.0); }

 private:
  RandomSource& random_;
};

// The weapon row of one roll, on the same running sums as a weapon card.
std::size_t weaponRow(double r) {
  if (r <= 0.888) return 0;
  if (r <= 0.888 + 0.1) return 1;
  if (r <= 0.888 + 0.1 + 0.01) return 2;
  return 3;
}

// The first row of each character rarity in the joined list, and how many rows it has.
struct RarityRows {
  std::size_t first, count;
};
constexpr std::array<RarityRows, 3> kCharaRarityRows = {{{0, 5}, {5, 2}, {7, 2}}};

std::size_t charaRow(double r, double pick) {
  const RarityRows rows = kCharaRarityRows[static_cast<std::size_t>(gachaRarity(r) - 1)];
  return rows.first + std::min(rows.count - 1, static_cast<std::size_t>(static_cast<double>(rows.count) * pick));
}

void rollEach(bool isWeapon, std::int64_t n, RandomSource& random, MugenCounts& out) {
  for (std::int64_t i = 0; i < n; ++i) {
    const double r = random.next();
    const std::size_t row = isWeapon ? weaponRow(r) : charaRow(r, random.next());
    ++out.copies[row];
  }
}

// The multinomial split of n over the rows: each row takes a binomial share of what the rows before
// it left, at its chance among the rows still open.
void splitByRows(const MugenKind& kind, std::int64_t n, RandomSource& random, MugenCounts& out) {
  RandomBits bits(random);
  std::int64_t left = n;
  double chanceLeft = 1;
  for (std::size_t i = 0; i + 1 < kind.len && left > 0; ++i) {
    const double p = std::clamp(kind.rows[i].chance / chanceLeft, 0.0, 1.0);
    const std::int64_t k = std::binomial_distribution<std::int64_t>(left, p)(bits);
    out.copies[i] = k;
    left -= k;
    chanceLeft -= kind.rows[i].chance;
  }
  out.copies[kind.len - 1] += left;
}

}  // namespace

std::int64_t mugenDraws(std::int64_t gems) {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(gems) / kMugenGemsPerDraw + 0.5));
}

MugenAmount checkMugenAmount(std::string_view typed, std::int64_t balance) {
  MugenAmount out;
  const double value = replaceNumZenToHan(trim(typed));
  if (std::isnan(value)) {
    out.refusal = MugenRefusal::NotNumber;
    return out;
  }
  // Far beyond any balance either way: kept in range so the whole part fits.
  const double whole = std::trunc(std::clamp(value, -9e15, 9e15));
  out.gems = static_cast<std::int64_t>(whole);
  if (out.gems < kMugenMinGems) out.refusal = MugenRefusal::UnderMinimum;
  else if (balance - out.gems < 0) out.refusal = MugenRefusal::NotEnough;
  else out.draws = mugenDraws(out.gems);
  return out;
}

MugenKind mugenCharaKind() {
  MugenKind kind;
  const double chance[3] = {_gacha_R_rate, _gacha_SR_rate, 1 - _gacha_R_rate - _gacha_SR_rate};
  for (std::size_t rarity = 0; rarity < kCharaRarityRows.size(); ++rarity)
    for (std::size_t k = 0; k < kCharaRarityRows[rarity].count; ++k)
      kind.rows[kind.len++] = {chance[rarity] / static_cast<double>(kCharaRarityRows[rarity].count),
                               static_cast<int>(rarity) + 1};
  return kind;
}

MugenKind mugenWeaponKind() {
  MugenKind kind;
  kind.rows[0] = {0.888, 1};
  kind.rows[1] = {0.1, 2};
  kind.rows[2] = {0.01, 3};
  kind.rows[3] = {1 - 0.888 - 0.1 - 0.01, 4};
  kind.len = 4;
  return kind;
}

std::int64_t MugenCounts::total() const {
  std::int64_t sum = 0;
  for (std::int64_t c : copies) sum += c;
  return sum;
}

MugenCounts drawMugen(const MugenKind& kind, bool isWeapon, std::int64_t n, RandomSource& random) {
  MugenCounts out;
  if (n <= 0 || kind.len == 0) return out;
  if (n <= kMugenRollEach) rollEach(isWeapon, n, random, out);
  else splitByRows(kind, n, random, out);
  for (std::size_t i = 0; i < kind.len; ++i)
    if (out.copies[i] > 0) out.bestRarity = std::max(out.bestRarity, kind.rows[i].rarity);
  return out;
}

GemsAfter payMugen(std::int64_t gem, std::int64_t gem2, std::int64_t g) {
  GemsAfter out{std::max<std::int64_t>(0, gem - g), gem2};
  if (gem2 > 0) out.gem2 = std::max<std::int64_t>(0, gem2 - g);
  return out;
}

double mugenCharaBonus(double coin1h, std::int64_t copies) {
  return std::floor(coin1h * static_cast<double>(copies) + 0.5);
}

}  // namespace pikorin::rules
