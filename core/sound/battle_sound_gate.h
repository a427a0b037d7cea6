#pragma once
// Whether the battle's own sounds may play.

namespace pikorin {

// Whether the battle's own sounds may play now: the battle answers (a battle tab is chosen and
// its screen shows). Without one they always may.
class BattleSoundGate {
 public:
  virtual ~BattleSoundGate() = default;
  virtual bool isGameHD() const = 0;
  virtual bool isBattleViewVisible() const = 0;
};

}  // namespace pikorin
