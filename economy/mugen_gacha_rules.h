#pragma once
// The rules of the unlimited draw: reading the typed gem amount, the number of draws it buys, and
// one run counted per prize row. A run keeps one counter per row (at most nine), never one entry
// per draw, so the largest balance still fits in memory and finishes in one frame.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/random.h"

namespace pikorin::rules {

inline constexpr std::int64_t kMugenMinGems = 13;
inline constexpr double kMugenGemsPerDraw = 0.83;
// Up to this many draws each one is rolled; above it the count is split row by row with binomial
// draws of the same distribution.
inline constexpr std::int64_t kMugenRollEach = 1'000'000;

enum class MugenRefusal { None, NotNumber, UnderMinimum, NotEnough };

struct MugenAmount {
  MugenRefusal refusal = MugenRefusal::None;
  // The typed amount's whole part, kept wide: a typed "4294967309" stays that large and is short.
  std::int64_t gems = 0;
  std::int64_t draws = 0;
};

// The typed text (spaces and line breaks around it dropped, full-width digits read as ASCII) checked
// against the balance read when the input dialog opened.
MugenAmount checkMugenAmount(std::string_view typed, std::int64_t balance);
// gems / 0.83 rounded half up: 13 gems give 16 draws.
std::int64_t mugenDraws(std::int64_t gems);

// The rows of one kind: the chance of each and its rarity (1 is the commonest).
struct MugenRow {
  double chance;
  int rarity;
};
inline constexpr std::size_t kMugenMaxRows = 9;
struct MugenKind {
  std::array<MugenRow, kMugenMaxRows> rows{};
  std::size_t len = 0;
};
// The character kind: nine rows, 88 % shared by the five of rarity 1, 10 % by the two of rarity 2,
// the rest by the two of rarity 3; rows in the order of the joined gacha list.
MugenKind mugenCharaKind();
// The weapon kind: N 88.8 %, R 10 %, SR 1 %, UR the rest.
MugenKind mugenWeaponKind();

// One run: copies won per row and the best rarity drawn (the light-ray frame, at least 1).
struct MugenCounts {
  std::array<std::int64_t, kMugenMaxRows> copies{};
  int bestRarity = 1;
  std::int64_t total() const;
};

// Draws n times. Character rolls pick the rarity by the roll and the row within it by a second
// number, as every character card does; weapon rolls pick the row by the roll alone.
MugenCounts drawMugen(const MugenKind& kind, bool isWeapon, std::int64_t n, RandomSource& random);

// The gems and won gems left after paying g: "gem" never below 0; "gem2" lowered only when above
// 0, never below 0.
struct GemsAfter {
  std::int64_t gem;
  std::int64_t gem2;
};
GemsAfter payMugen(std::int64_t gem, std::int64_t gem2, std::int64_t g);

// The character bonus: coin1h × copies, rounded half up.
double mugenCharaBonus(double coin1h, std::int64_t copies);

}  // namespace pikorin::rules
