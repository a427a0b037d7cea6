#pragma once
// The battle screen `Game` and the tab bar `Tab`, drawn by code in the game's look.
//
// `Game`'s origin is the enemy's place: the root puts it at (320, 480), so the screen's top-left
// corner is (-320, -480) in it. Its named children:
// - `Bg`, the sky and the ground behind everything;
// - `posEnemy` with `Body` (the holder the enemy's character clip goes in) and `enemyHit`, the
//   clear tap area of 360 x 360 around the origin;
// - `pos1` ... `pos33`, the party slots: empty holders whose origin is where a member's feet
//   stand, in three rows on the ground, pos1 in the middle of the front row;
// - the HUD (battle_hud.h): `coin_txt`, `IconCoin`, `stage_txt`, `enemyCount_txt`,
//   `enemyName_txt`, `Gauge` with `Mask` and `Mask2`, `enemyHp_txt`, `power_txt`, `BtnSiren`,
//   `BtnSetting`, `BtnRetryBoss` (frames 1, 2 rematch, 3, 4 retire; Japanese, English),
//   `Drink` (`_txt`, `Icon`), `Mahouzin` (`_txt`), `New`;
// - the effects (battle_effects.h): `Bunsin`, `Cyougiri`, `Cyougiri2`, `Bom`, `Warning`;
// - the trial castle panel `Siren` (trial_castle_panel.h).
// Every piece starts shown; the battle's start-up hides what waits for its moment.

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

inline constexpr double kEnemyX = 320, kEnemyY = 480;  // where the root puts `Game`
inline constexpr int kPartySlots = 33;
inline constexpr double kEnemyHitSize = 360;

std::shared_ptr<Clip> makeBattleScreen(bool isEnglish);

// Registers "Game", "Tab" and the continue offer "MC_continue" in the library (each new instance
// of the screens placed where the root shows it)
// and puts one of each on the root: the battle screen at the back, the tab bar over it.
void addBattleScreens(Container& root, ClipLibrary& library, bool isEnglish);

}  // namespace pikorin
