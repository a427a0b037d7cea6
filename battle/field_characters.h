#pragma once
// The gacha characters who fight beside the party: their clips fly attack passes over the
// battle field, and their power is part of the party power. The economy owns them; the battle
// asks through this interface.

namespace pikorin {

class FieldCharacters {
 public:
  virtual ~FieldCharacters() = default;
  // Builds the nine clips on the battle screen and starts the owned characters (start-up).
  virtual void initGachaKyara() = 0;
  // Shows and restarts every owned character in its look, then follows the party power (copies
  // were drawn, a friend was levelled).
  virtual void updateGachaKyara() = 0;
  // The characters' share of the party power for the hired friends' power friendsPow; each
  // character keeps its own.
  virtual double getGachaFriendsPow(double friendsPow) = 0;
  // Every character's attack cycle restarts with its times multiplied by speedRate (1 normal,
  // below 1 faster): all at once when faster, one after another when slower again.
  virtual void updateGachaKyaraSpeed(double speedRate) = 0;
  // The battle scale changed (small characters): the clips follow it.
  virtual void updateGachaKyaraSize(double scale) = 0;
};

}  // namespace pikorin
