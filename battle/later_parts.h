#pragma once
// What the battle asks of the parts of the game that are built beside it: gems, the field
// characters, the share panel, the score send, the Ranking, Shop, Zukan and Multi tabs, the backup
// upload, and the screens and ads around the battle. Each is a small interface of the object that will own it; until that object exists, the battle's own
// recorder stands in and only notes the call.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field_characters.h"

namespace pikorin {

class Clip;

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
  // Takes n gems at once, won gems first; the caller has checked the balance and flushes.
  virtual void consumeGemOnly(int n) = 0;
  // The gems held ("gem").
  virtual int gemBalance() = 0;
};

// The backup of the save on the game server.
class Backup {
 public:
  virtual ~Backup() = default;
  // Uploads the backup; unforced it is skipped early in a player's life and right after another.
  virtual void sendAllData(bool isForce) = 0;
};

// The share panel, as the battle's share offer opens it.
class ShareOffers {
 public:
  virtual ~ShareOffers() = default;
  // Opens the panel; callBack0 runs once a share went out, then the hour is kept.
  virtual void showShareConfirmHour(std::function<void()> callBack0) = 0;
  // No rewarded share was made in that clock hour (empty: the current one).
  virtual bool isHourShareOK(const std::string& hourKey) const = 0;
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

// The Shop tab's page: the shop opens when the tab is chosen; another tab takes its backdrop away.
class ShopTab {
 public:
  virtual ~ShopTab() = default;
  virtual void showShop(bool isShowGacha = false) = 0;
  virtual void leaveShopTab() = 0;
};

// The fountains of coins or item clips that reward dialogs play: the shop, the draws, the betting
// game and the event prize share them.
using ClipMaker = std::function<std::shared_ptr<Clip>()>;
class CoinBursts {
 public:
  virtual ~CoinBursts() = default;
  // len clips from getMc (none: the coin pool) with rensaSE in place of the coin sound (empty:
  // the coin sound); gives the operation that removes the whole burst.
  virtual std::function<void()> animeCoinFerver(int len, ClipMaker getMc = nullptr, double t = 0.8, double ty = 500,
                                                double s = 0.6, const std::string& rensaSE = "") = 0;
  virtual void animeMcFerver(int len, ClipMaker getMc, double t = 0.8, double ty = 500, double s = 0.6) = 0;
};

// Drinks given as a reward, with the drink button's notice.
class DrinkRewards {
 public:
  virtual ~DrinkRewards() = default;
  virtual void addedDrinkReward(int n) = 0;
};

// The Multi tab's page: the rooms panel.
class MultiTab {
 public:
  virtual ~MultiTab() = default;
  virtual void showMulti() = 0;
};

// The Zukan tab's page: the collection book.
class ZukanTab {
 public:
  virtual ~ZukanTab() = default;
  virtual void showZukan() = 0;
};

class BattleSurroundings {
 public:
  virtual ~BattleSurroundings() = default;
  virtual void showSetting() = 0;
  virtual void showLargeBanner() = 0;
  // One interstitial attempt with the caller's rules: forced past the interval, counted or not.
  virtual void showLargeBanner(bool isBoot, bool isForce, double intervalSec, bool isCountForce) = 0;
  virtual void showFooterBanner() = 0;
  // Device-clock milliseconds since the last interstitial attempt.
  virtual double msSinceLastBanner() const = 0;
  // A gacha screen is open: no interstitial and no angel meanwhile.
  virtual bool isGacya() const = 0;
};

// Stands in for every part not built yet: notes each call by name, in order.
class LaterPartsRecorder final : public Gems,
                                 public ScoreSend,
                                 public RankingTab,
                                 public ShopTab,
                                 public MultiTab,
                                 public ZukanTab,
                                 public BattleSurroundings,
                                 public Backup,
                                 public ShareOffers,
                                 public FieldCharacters {
 public:
  std::vector<std::string> calls;
  void updateGemTxt() override { note("updateGemTxt"); }
  void consumeGem(int, GemPaid, const std::string&, bool, bool) override { note("consumeGem"); }
  void consumeGemOnly(int) override { note("consumeGemOnly"); }
  int gemBalance() override { return 0; }
  void sendAllData(bool) override { note("sendAllData"); }
  void showShareConfirmHour(std::function<void()>) override { note("showShareConfirmHour"); }
  // With no share service standing in, no hour is taken.
  bool isHourShareOK(const std::string&) const override { return true; }
  void initGachaKyara() override { note("initGachaKyara"); }
  void updateGachaKyara() override { note("updateGachaKyara"); }
  double getGachaFriendsPow(double) override { return 0; }
  void updateGachaKyaraSpeed(double) override { note("updateGachaKyaraSpeed"); }
  void updateGachaKyaraSize(double) override { note("updateGachaKyaraSize"); }
  void sendRanking(int, bool, int, bool) override { note("sendRanking"); }
  void showRanking() override { note("showRanking"); }
  void leaveRankingTab() override { note("leaveRankingTab"); }
  void showShop(bool) override { note("showShop"); }
  void leaveShopTab() override { note("leaveShopTab"); }
  void showMulti() override { note("showMulti"); }
  void showZukan() override { note("showZukan"); }
  void showSetting() override { note("showSetting"); }
  void showLargeBanner() override { note("showLargeBanner"); }
  void showLargeBanner(bool, bool, double, bool) override { note("showLargeBanner"); }
  void showFooterBanner() override { note("showFooterBanner"); }
  // No ad service standing in: as if an attempt had just been made, so nothing waits on one.
  double msSinceLastBanner() const override { return 0; }
  bool isGacya() const override { return false; }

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
  Gems* gems;
  ScoreSend* score;
  RankingTab* ranking;
  BattleSurroundings* around;
  Backup* backup;
  ShopTab* shop;
  FieldCharacters* field;
  MultiTab* multi;
  ShareOffers* sharing;
  ZukanTab* zukan;
};

}  // namespace pikorin
