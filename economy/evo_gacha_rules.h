#pragma once
// The rules of the evolution gacha: the prize of a roll, the growth it adds and whether a card
// evolves the characters (its growth crosses a whole hundred).

namespace pikorin::rules {

struct EvoPrize {
  int rarity;  // 1 small, 2 middle, 3 large; also the card's background frame
  const char* stars;
};

// 1 up to 0.91, 2 up to 0.99, 3 above.
EvoPrize evoPrize(double r);
// The growth in per cent of a prize: round(20 + 20 u) for the small one (u a second number in
// [0, 1)), 255 for the middle, 1000 for the large.
int evoGrowth(int rarity, double u);
// A card evolves when the growth before and after it lie in different hundreds.
inline bool isEvolved(int before, int after) { return before / 100 != after / 100; }

}  // namespace pikorin::rules
