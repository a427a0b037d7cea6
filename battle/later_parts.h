#pragma once
// What the battle asks of the parts of the game that are built beside it: the drink counter, gems,
// the boss time limit, the events, the part-timer, the field characters, the magic circle, the
// trial castle, the score send, and the screens and ads around the battle. Each is a
// small interface of the object that will own it; until that object exists, the battle's own
// recorder stands in and only notes the call.

#include <cstddef>
#include <string>
#include <vector>

namespace pikorin {

// The drink counter beside the skill bar and its button (the bar itself is the battle's).
class SkillBar {
 public:
  virtual ~SkillBar() = default;
  virtual void updateDrink() = 0;
  virtual void initDrinkButton() = 0;
};

class Gems {
 public:
  virtual ~Gems() = default;
  // The gem line of an open list.
  virtual void updateGemTxt() = 0;
};

class BossLimit {
 public:
  virtual ~BossLimit() = default;
  virtual void startBossCountDown() = 0;
  // Removes the countdown text and cancels its timer (a new enemy comes).
  virtual void removeBossCountDown() = 0;
  // Cancels only the timer: a killed boss stays killed; its text stays until the next enemy.
  virtual void stopBossCountDown() = 0;
  virtual void initRetryBossButton() = 0;
  // The answer of the server time at start-up: the coins the party earned meanwhile.
  virtual void getResumeBonus(double serverSec) = 0;
};

class BattleEvents {
 public:
  virtual ~BattleEvents() = default;
  virtual void initAngelEvent() = 0;
  virtual void checkShareReward() = 0;
  virtual void showRateDialog() = 0;
  virtual void showClearMsg() = 0;
  virtual void init_addBite() = 0;
  virtual void initGachaKyara() = 0;
  // The gacha characters' share of the party power.
  virtual double getGachaFriendsPow() = 0;
  // The gacha characters' attack cycles restart with every time multiplied by speedRate.
  virtual void updateGachaKyaraSpeed(double speedRate) = 0;
  virtual void updateMahouzin() = 0;
  virtual void initMahouzin() = 0;
  virtual void initShiren() = 0;
};

class ScoreSend {
 public:
  virtual ~ScoreSend() = default;
  virtual void sendRanking(int stage, bool isForce, int delay, bool isNow) = 0;
};

class BattleSurroundings {
 public:
  virtual ~BattleSurroundings() = default;
  virtual void showSetting() = 0;
  virtual void showLargeBanner() = 0;
  virtual void showFooterBanner() = 0;
};

// Stands in for every part not built yet: notes each call by name, in order.
class LaterPartsRecorder final : public SkillBar,
                                 public Gems,
                                 public BossLimit,
                                 public BattleEvents,
                                 public ScoreSend,
                                 public BattleSurroundings {
 public:
  std::vector<std::string> calls;

  void updateDrink() override { note("updateDrink"); }
  void initDrinkButton() override { note("initDrinkButton"); }
  void updateGemTxt() override { note("updateGemTxt"); }
  void startBossCountDown() override { note("startBossCountDown"); }
  void removeBossCountDown() override { note("removeBossCountDown"); }
  void stopBossCountDown() override { note("stopBossCountDown"); }
  void initRetryBossButton() override { note("initRetryBossButton"); }
  void getResumeBonus(double) override { note("getResumeBonus"); }
  void initAngelEvent() override { note("initAngelEvent"); }
  void checkShareReward() override { note("checkShareReward"); }
  void showRateDialog() override { note("showRateDialog"); }
  void showClearMsg() override { note("showClearMsg"); }
  void init_addBite() override { note("init_addBite"); }
  void initGachaKyara() override { note("initGachaKyara"); }
  double getGachaFriendsPow() override { return 0; }
  void updateGachaKyaraSpeed(double) override { note("updateGachaKyaraSpeed"); }
  void updateMahouzin() override { note("updateMahouzin"); }
  void initMahouzin() override { note("initMahouzin"); }
  void initShiren() override { note("initShiren"); }
  void sendRanking(int, bool, int, bool) override { note("sendRanking"); }
  void showSetting() override { note("showSetting"); }
  void showLargeBanner() override { note("showLargeBanner"); }
  void showFooterBanner() override { note("showFooterBanner"); }

 private:
  // A long game calls some of these at every kill: the oldest notes go first.
  void note(const char* name) {
    if (calls.size() >= kMaxCalls) calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
    calls.emplace_back(name);
  }
  static constexpr std::size_t kMaxCalls = 1000;
};

// The parts the battle talks to; each starts as the recorder.
struct BattleLinks {
  SkillBar* skills;
  Gems* gems;
  BossLimit* boss;
  BattleEvents* events;
  ScoreSend* score;
  BattleSurroundings* around;
};

}  // namespace pikorin
