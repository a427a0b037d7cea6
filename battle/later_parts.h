#pragma once
// What the battle asks of the parts of the game that are built beside it: coins and levels,
// the skill bar, the boss time limit, the events, the part-timer, the field characters, the magic
// circle, the trial castle, the score send, the Ranking tab, and the screens and ads around the battle. Each is a
// small interface of the object that will own it; until that object exists, the battle's own
// recorder stands in and only notes the call (the coin flight also writes the counter, so the
// balance shows).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pikorin {

class CoinsAndLevels {
 public:
  virtual ~CoinsAndLevels() = default;
  virtual void initCoinCache() = 0;
  // One coin of a payment flying to the counter, where it shows resultCoin.
  virtual void addCoinMc(int i, double resultCoin, double d1) = 0;
  // The power text of the battle screen, after the tap power changed.
  virtual void updateTapPowText() = 0;
  virtual void initWazaData() = 0;
  // The vertical list of the Me tab; gives its dispose operation.
  virtual std::function<void()> showMeList() = 0;
};

class SkillBar {
 public:
  virtual ~SkillBar() = default;
  // Names and button texts of the Me rows.
  virtual void updateWazaData() = 0;
  virtual void initWazaScrollX() = 0;
  virtual void initWazaEvent() = 0;
  virtual void initWazaBtn() = 0;
  virtual void updateDrink() = 0;
  virtual void initDrinkButton() = 0;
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
  virtual void updateMahouzin() = 0;
  virtual void initMahouzin() = 0;
  virtual void initShiren() = 0;
};

class ScoreSend {
 public:
  virtual ~ScoreSend() = default;
  virtual void sendRanking(int stage, bool isForce, int delay, bool isNow) = 0;
};

// The Ranking tab's page: the hub opens when the tab is chosen and closes, with the ranking
// pages, when another tab is.
class RankingTab {
 public:
  virtual ~RankingTab() = default;
  virtual void showRanking() = 0;
  virtual void leaveRankingTab() = 0;
};

class BattleSurroundings {
 public:
  virtual ~BattleSurroundings() = default;
  virtual void showSetting() = 0;
  virtual void showLargeBanner() = 0;
  virtual void showFooterBanner() = 0;
};

// Stands in for every part not built yet: notes each call by name, in order.
class LaterPartsRecorder final : public CoinsAndLevels,
                                 public SkillBar,
                                 public BossLimit,
                                 public BattleEvents,
                                 public ScoreSend,
                                 public RankingTab,
                                 public BattleSurroundings {
 public:
  // The counter writer the coin flight uses meanwhile.
  explicit LaterPartsRecorder(std::function<void(double)> showCoins) : showCoins_(std::move(showCoins)) {}

  std::vector<std::string> calls;

  void initCoinCache() override { note("initCoinCache"); }
  void addCoinMc(int, double resultCoin, double) override {
    note("addCoinMc");
    showCoins_(resultCoin);
  }
  void updateTapPowText() override { note("updateTapPow"); }
  void initWazaData() override { note("initWazaData"); }
  std::function<void()> showMeList() override {
    note("addScrollUI");
    return nullptr;  // no list opens
  }
  void updateWazaData() override { note("updateWazaData"); }
  void initWazaScrollX() override { note("initWazaScrollX"); }
  void initWazaEvent() override { note("initWazaEvent"); }
  void initWazaBtn() override { note("initWazaBtn"); }
  void updateDrink() override { note("updateDrink"); }
  void initDrinkButton() override { note("initDrinkButton"); }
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
  void updateMahouzin() override { note("updateMahouzin"); }
  void initMahouzin() override { note("initMahouzin"); }
  void initShiren() override { note("initShiren"); }
  void sendRanking(int, bool, int, bool) override { note("sendRanking"); }
  void showRanking() override { note("showRanking"); }
  void leaveRankingTab() override { note("leaveRankingTab"); }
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
  std::function<void(double)> showCoins_;
};

// The parts the battle talks to; each starts as the recorder.
struct BattleLinks {
  CoinsAndLevels* coins;
  SkillBar* skills;
  BossLimit* boss;
  BattleEvents* events;
  ScoreSend* score;
  RankingTab* ranking;
  BattleSurroundings* around;
};

}  // namespace pikorin
