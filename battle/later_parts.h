#pragma once
// What the battle asks of the parts of the game that are built beside it: the skill bar, gems,
// the events, the part-timer, the field characters, the magic circle, the trial castle, the
// share offer, the score send, the Ranking and Multi tabs, the backup upload, and the screens and ads
// around the battle. Each is a
// small interface of the object that will own it; until that object exists, the battle's own
// recorder stands in and only notes the call.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pikorin {

class SkillBar {
 public:
  virtual ~SkillBar() = default;
  virtual void initWazaScrollX() = 0;
  virtual void initWazaEvent() = 0;
  virtual void initWazaBtn() = 0;
  virtual void initDrinkButton() = 0;
  // The bar's button of skill id shows its owned picture (a level was bought).
  virtual void showSkillOwned(int id) = 0;
  // The first button's look after a purchase: double sword when "item_double_sword" is owned.
  virtual void updateFirstButtonLook() = 0;
};

// A gem payment's callback. With a deferred deduction it is handed the deduction to run when
// the thing bought is delivered; otherwise it gets none and the gems go right after it.
using GemDeduction = std::function<void()>;
using GemPaid = std::function<void(const GemDeduction& tConsume)>;

class Gems {
 public:
  virtual ~Gems() = default;
  // The gem line of an open list.
  virtual void updateGemTxt() = 0;
  // Pays yen hundredths of a gem for key: confirmation (unless isSkipConfirm), or the
  // short-balance dialog; callBack runs only when the player pays.
  virtual void consumeGem(int yen, GemPaid callBack, const std::string& key, bool isSkipConfirm = false,
                          bool isConsumeDelay = false) = 0;
};

// The backup of the save on the game server.
class Backup {
 public:
  virtual ~Backup() = default;
  // Uploads the backup; unforced it is skipped early in a player's life and right after another.
  virtual void sendAllData(bool isForce) = 0;
};

class BattleEvents {
 public:
  virtual ~BattleEvents() = default;
  virtual void initAngelEvent() = 0;
  virtual void checkShareReward() = 0;
  virtual void showRateDialog() = 0;
  // The share offer after a boss was lost, while the stage still names the boss.
  virtual void showTweetBonusDialog() = 0;
  virtual void showClearMsg() = 0;
  virtual void init_addBite() = 0;
  virtual void initGachaKyara() = 0;
  // The gacha characters' share of the party power.
  virtual double getGachaFriendsPow() = 0;
  // The gacha characters on the field follow the party power (a friend was levelled).
  virtual void updateGachaKyara() = 0;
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

// The Multi tab's page: the rooms panel.
class MultiTab {
 public:
  virtual ~MultiTab() = default;
  virtual void showMulti() = 0;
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
                                 public BattleEvents,
                                 public ScoreSend,
                                 public RankingTab,
                                 public MultiTab,
                                 public BattleSurroundings,
                                 public Backup {
 public:
  std::vector<std::string> calls;

  void initWazaScrollX() override { note("initWazaScrollX"); }
  void initWazaEvent() override { note("initWazaEvent"); }
  void initWazaBtn() override { note("initWazaBtn"); }
  void initDrinkButton() override { note("initDrinkButton"); }
  void showSkillOwned(int) override { note("showSkillOwned"); }
  void updateFirstButtonLook() override { note("updateFirstButtonLook"); }
  void updateGemTxt() override { note("updateGemTxt"); }
  void consumeGem(int, GemPaid, const std::string&, bool, bool) override { note("consumeGem"); }
  void sendAllData(bool) override { note("sendAllData"); }
  void initAngelEvent() override { note("initAngelEvent"); }
  void checkShareReward() override { note("checkShareReward"); }
  void showRateDialog() override { note("showRateDialog"); }
  void showTweetBonusDialog() override { note("showTweetBonusDialog"); }
  void showClearMsg() override { note("showClearMsg"); }
  void init_addBite() override { note("init_addBite"); }
  void initGachaKyara() override { note("initGachaKyara"); }
  double getGachaFriendsPow() override { return 0; }
  void updateGachaKyara() override { note("updateGachaKyara"); }
  void updateMahouzin() override { note("updateMahouzin"); }
  void initMahouzin() override { note("initMahouzin"); }
  void initShiren() override { note("initShiren"); }
  void sendRanking(int, bool, int, bool) override { note("sendRanking"); }
  void showRanking() override { note("showRanking"); }
  void leaveRankingTab() override { note("leaveRankingTab"); }
  void showMulti() override { note("showMulti"); }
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
  BattleEvents* events;
  ScoreSend* score;
  RankingTab* ranking;
  BattleSurroundings* around;
  Backup* backup;
  MultiTab* multi;
};

}  // namespace pikorin
