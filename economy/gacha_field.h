#pragma once
// The records of the gacha characters on the battle field: each character's clip and the state
// of its attack cycle, and what an art frame names among the draws' prizes.

#include <memory>
#include <string>

#include "core/rules/gacha_field_rules.h"
#include "core/rules/gacha_tables.h"

namespace pikorin {

class Clip;

// One of the nine characters on the field.
struct FieldChara {
  std::shared_ptr<GachaCharaRecord> o;  // its row of the gacha tables (copies, power)
  int i = 0;                            // its place among the nine: the timing index
  rules::FieldCharaPoints pos;
  std::shared_ptr<Clip> m;  // its clip on the battle screen
  double animeRate = 1;     // the time factor of its cycle
  double prebRate = 1;      // the factor of the cycle's previous start
};

// The prize of the draws whose art has a given frame: a gacha character or a tap weapon, or
// neither.
struct GachaFrameData {
  std::shared_ptr<GachaCharaRecord> chara;
  std::shared_ptr<WeaponRecord> weapon;
  explicit operator bool() const { return chara || weapon; }
  // The save key counting its copies.
  const std::string& key() const { return chara ? chara->key : weapon->key; }
};

}  // namespace pikorin
