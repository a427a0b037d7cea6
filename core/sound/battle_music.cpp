/*
 * Picks the battle music by testing the state in order of precedence; the first match returns, so
 * a special enemy on stage 10 gets BGM_god, not BGM_boss.
 */
#include "core/sound/battle_music.h"

namespace pikorin {

namespace {
bool isSpecialEnemy(const BattleMusicState& s) {
  if (s.enemyRare == 5 || s.enemyIsAngel || s.enemyIsRobo) return true;
  for (const char* kind : {"戦車", "天使", "プラモ"})
    if (s.enemyName.find(kind) != std::string::npos) return true;
  return false;
}
}  // namespace

std::optional<MusicChoice> chooseBattleMusic(const BattleMusicState& s) {
  if (!s.battleOrSettingsShown) return std::nullopt;
  if (s.continueOfferUp) return MusicChoice{"BGM_game_over", "BGM_game_over", 1};
  if (isSpecialEnemy(s)) return MusicChoice{"BGM_god", "BGM_god", 1.25};
  if (s.stageNo % 10 == 0) return MusicChoice{"BGM_boss", "BGM_boss", 1.25};
  // Multiples of 10 have already returned, so stage 51 gives lap 21 and BGM_game3, while stage 60
  // never gets here.
  const int lap = s.stageNo % 30;
  // The third battle track plays under the first one's name.
  if (lap >= 20) return MusicChoice{"BGM_game3", "BGM_game", 1};
  if (lap >= 10) return MusicChoice{"BGM_game2", "BGM_game2", 1};
  return MusicChoice{"BGM_battle", "BGM_battle", 1};
}

}  // namespace pikorin
