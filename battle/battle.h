#pragma once
// The tap battle: the battle screen and its state, the stage, the tap and skill table and the
// party's table. It answers what the rest of the game asks of the battle: whether the screen is
// busy for a login draw, and whether battle sounds may play.

#include <memory>
#include <string>
#include <vector>

#include "characters/collection.h"
#include "core/net/daily_checks.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/rules/friend_table.h"
#include "core/rules/skill_table.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

struct BattleContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  ServerClient& server;
  Collection& collection;
  bool isEnglish;
};

class Battle final : public LoginDrawGate, public BattleSoundGate {
 public:
  explicit Battle(BattleContext context);
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // The battle screen `Game`, on the root clip.
  const std::shared_ptr<Clip> _p;
  int _stageNo = 1;
  bool _isInitOK = false;
  // A battle tab (Home, Me or Friend) is the chosen tab.
  bool _isGameHD = true;

  // The battle's part of the first frame: the effect clips cached as bitmaps and hidden until
  // their effect runs; the explosion and the slashes never take input.
  void preInit();

  // Builds the tap and skill table and the friends table in the run's language (boot).
  void initRuleTables();
  std::vector<SkillRecord> _meDataArray;      // row 0 tap power, rows 1 to 6 the skills
  std::vector<FriendRecord> _friendDataArray;  // the 33 friends in party-slot order
  // The buy-button text of skill row i (1 to 6).
  std::string getSkillTxt(int i) const;
  // The tap power at tap level "tapLv" + extra.
  double getTapPow(int extra = 0) const;

  // Every tenth stage is a boss stage.
  bool isBoss() const;
  // The page the tab bar shows, e.g. "Shop".
  std::string tabType() const;
  bool isWarningVisible() const;
  // The battle's music for its current state.
  void startGameBGM();

  bool isInitOK() const override { return _isInitOK; }
  bool loginGachaMustWait() const override;
  bool isGameHD() const override { return _isGameHD; }
  bool isBattleViewVisible() const override { return _p->visible; }

 private:
  LocalSave& save_;
  Toolkit& ui_;
  GameSound& sound_;
  ServerClient& server_;
  Collection& collection_;
  const bool _isEnglish;
};

}  // namespace pikorin
