#pragma once
// Which music the battle plays for its current state.

#include <optional>
#include <string>

namespace pikorin {

struct BattleMusicState {
  bool battleOrSettingsShown = false;  // the battle screen shows, or the settings panel is open
  bool continueOfferUp = false;        // `_isContinue`
  int enemyRare = 1;
  bool enemyIsAngel = false;
  bool enemyIsRobo = false;
  std::string enemyName{};
  int stageNo = 1;
};

struct MusicChoice {
  std::string sound;  // library name of the music
  std::string name;   // the name it plays under
  double volume = 1;
};

// The music for a battle tab in this state; none while neither the battle screen nor the
// settings panel shows.
std::optional<MusicChoice> chooseBattleMusic(const BattleMusicState& state);

}  // namespace pikorin
