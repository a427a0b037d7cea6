// Damage as it reaches the enemy: taps with scripted random numbers at tap power 10, the party's
// endless attack cycles, and the characters evolution puts in the party slots.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "characters/zukan_data.h"
#include "core/number_text.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::SaveKeys;

constexpr double kLotsOfHp = 1e6;

// An enemy that no test here kills, so every hit shows as a drop of its HP.
void standTough(Battle& battle) { battle._enemyHP = battle._enemyHpMax = kLotsOfHp; }

TEST(TapDamage, ScriptedTapsAtPowerTen) {
  struct Case {
    double u, criticalRate2, attackDamageRate, rate, dealt;
  };
  const double unset = Battle::kNaN;
  const Case cases[] = {
      {0.07, unset, unset, 1, 10},        // above the critical chance of 1/16
      {0.05, unset, unset, 1, 70},        // a critical hit: 7 times
      {0.07, 1.5125, unset, 1, 75},       // every tap critical, and a bonus of 0.5125 / 8
      {0.07, unset, 1.5, 1, 15},          // the damage factor
      {0.07, unset, 1.5, 8.0 / 7, 18},    // the auto-tap's rate, rounded up before the factor
  };
  for (const Case& c : cases) {
    BattleRun run{{.randoms = {c.u}}};
    run.laterRun();
    Battle& battle = run.battle();
    battle._tapPow = 10;
    battle._criticalRate2 = c.criticalRate2;
    battle._attackDamageRate = c.attackDamageRate;
    standTough(battle);
    run.clearDrawn();
    if (c.rate == 1) {
      run.tapEnemy();
    } else {
      EXPECT_EQ(battle.attackTap(false, c.rate), c.dealt) << "rate " << c.rate;
    }
    EXPECT_EQ(kLotsOfHp - battle._enemyHP, c.dealt) << "u " << c.u << " rate " << c.rate;
    EXPECT_TRUE(run.drew(numberToText(c.dealt) + " DMG")) << c.dealt;
  }
}

// A hit every 4.2 s from the first one at 0.5 s (slot 1 a stagger of 3/34 s later): ten in 42 s.
// Only hired friends hit; the others' slots hide and deal nothing.
TEST(PartyAttacks, HiredSlotsHitTenTimesIn42SecondsOthersNever) {
  struct Case {
    const char* party;
    SaveKeys keys;  // none: the first run's party, friend 1 at level 1
    std::size_t hiredSlot;
    double perHit;  // friend id i at level L: L * ceil(i^2.4) + ceil(L^2) - 1
  };
  const Case cases[] = {{"first run", {}, 0, 1}, {"friend 2 alone", {{"friendLv1", 0}, {"friendLv2", 1}}, 1, 6}};
  for (const Case& c : cases) {
    BattleRun run;
    if (c.keys.empty()) run.firstRun();
    else run.laterRun(c.keys);
    Battle& battle = run.battle();
    standTough(battle);
    run.h.run(42);
    EXPECT_EQ(kLotsOfHp - battle._enemyHP, 10 * c.perHit) << c.party;
    ASSERT_EQ(battle._friendPosMcs.size(), 33u);
    for (std::size_t k = 0; k < battle._friendPosMcs.size(); ++k)
      EXPECT_EQ(battle._friendPosMcs[k]->visible, k == c.hiredSlot) << c.party << ", slot " << k;
  }
}

TEST(PartyAttacks, EvolutionLevel250ShowsTheThirdCharacterInSlotZero) {
  BattleRun run;
  run.laterRun({{"evoLv", 250}});
  Battle& battle = run.battle();
  const auto& table = ZukanData::_allArray;
  ASSERT_GT(table.size(), 4u);
  ASSERT_NE(table[2]->frame, _friendCharaFrame[0]) << "the test could not tell the two apart";
  for (std::size_t k : {0u, 1u}) {
    auto chara = as<Clip>(battle._friendPosMcs[k]->getChildAt(0));
    ASSERT_TRUE(chara);
    EXPECT_EQ(chara->currentFrame(), table[k + 2]->frame) << "slot " << k;
  }
}

}  // namespace
}  // namespace pikorin
