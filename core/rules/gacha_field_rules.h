#pragma once
// Where the nine gacha characters fly on the battle field and the rhythm of their attack passes.
// Points are in the battle screen's coordinates: the origin is the screen centre, where the
// enemy stands; (x, y) is (320 + x, 480 + y) on the screen.

#include <array>

namespace pikorin::rules {

struct FieldPoint {
  double x;
  double y;
};

// A character dives from where it is through the enemy to its start point and waits at its end
// point until the next dive.
struct FieldCharaPoints {
  FieldPoint start;
  FieldPoint end;
};

// By character index: rarity 1 (five), rarity 2 (two), rarity 3 (two), in table order.
inline constexpr std::array<FieldCharaPoints, 9> kFieldCharaPoints = {{
    {{200, -200}, {400, -300}},
    {{-200, -200}, {-400, -300}},
    {{200, -310}, {400, -610}},
    {{-200, -310}, {-400, -610}},
    {{0, -400}, {0, -800}},
    {{-200, 95}, {-400, 95}},
    {{-200, -50}, {-400, -50}},
    {{200, 80}, {400, 85}},
    {{200, -50}, {400, -50}},
}};

// One attack cycle of character i at the speed factor rate (1 normal, below 1 faster), in
// seconds: the dive, whose middle is the hit, the wait at the start point, and the way back to
// the end point. Every character's cycle lasts 3.5 × rate.
struct FieldPassTiming {
  double dive;
  double wait;
  double back;
};
FieldPassTiming fieldPassTiming(int i, double rate);

// Characters start one after another, 10/7 s × rate apart: the delay of the one started
// count-th (from 0).
double fieldStartDelay(int count, double rate);

}  // namespace pikorin::rules
