/*
 * Feeds chooseBattleMusic hand-built states and compares the sound, the name and the volume it
 * returns. The function is called with nothing but a state, so no game or mixer is needed. Fields
 * left out of a case keep their defaults, which lets each row show the one condition that decides
 * it.
 */
#include "core/sound/battle_music.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

// Order matters where conditions overlap: the first row also has a rarity 5 enemy, yet the
// continue offer wins. Stage 31 is back to the music of stage 9.
TEST(BattleMusic, FirstMatchingRuleChoosesTheMusic) {
  struct Case {
    BattleMusicState state;
    const char* sound;
    // Kept apart from the sound because they can differ: stage 29 plays BGM_game3 under the name
    // BGM_game.
    const char* name;
    double volume;
  } cases[] = {
      {{.battleOrSettingsShown = true, .continueOfferUp = true, .enemyRare = 5, .stageNo = 10}, "BGM_game_over", "BGM_game_over", 1},
      {{.battleOrSettingsShown = true, .enemyRare = 5, .stageNo = 10}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyIsAngel = true, .stageNo = 3}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyIsRobo = true, .stageNo = 3}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyName = "巨大戦車", .stageNo = 3}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyName = "堕天使", .stageNo = 3}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyName = "プラモ兵", .stageNo = 3}, "BGM_god", "BGM_god", 1.25},
      {{.battleOrSettingsShown = true, .enemyRare = 4, .stageNo = 40}, "BGM_boss", "BGM_boss", 1.25},
      {{.battleOrSettingsShown = true, .stageNo = 9}, "BGM_battle", "BGM_battle", 1},
      {{.battleOrSettingsShown = true, .stageNo = 11}, "BGM_game2", "BGM_game2", 1},
      {{.battleOrSettingsShown = true, .stageNo = 29}, "BGM_game3", "BGM_game", 1},
      {{.battleOrSettingsShown = true, .stageNo = 31}, "BGM_battle", "BGM_battle", 1},
  };
  for (const auto& c : cases) {
    const auto choice = chooseBattleMusic(c.state);
    ASSERT_TRUE(choice) << c.sound;
    EXPECT_EQ(choice->sound, c.sound) << "stage " << c.state.stageNo;
    EXPECT_EQ(choice->name, c.name) << "stage " << c.state.stageNo;
    EXPECT_EQ(choice->volume, c.volume) << "stage " << c.state.stageNo;
  }
}

TEST(BattleMusic, NothingWhileNeitherBattleNorSettingsShow) {
  // The continue offer, which wins in the table above, does not help here.
  EXPECT_FALSE(chooseBattleMusic({.battleOrSettingsShown = false, .continueOfferUp = true, .stageNo = 10}));
}

}  // namespace
}  // namespace pikorin
