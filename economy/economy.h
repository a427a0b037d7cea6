#pragma once
// The economy: the gem balance with its part won in the betting game, the one payment step every
// gem purchase goes through, and the gem line of the open list; the shop with its rows and
// purchases. The draws come here.

#include <memory>
#include <string>
#include <vector>

#include "battle/later_parts.h"
#include "core/ui/scroll_list.h"
#include "economy/economy_seams.h"
#include "economy/shop_seams.h"

namespace pikorin {

class Battle;
class Device;
class LocalSave;
class Toolkit;
struct ShopItem;

struct EconomyContext {
  LocalSave& save;
  Toolkit& ui;
  Device& device;  // analytics
  bool isEnglish;
  Battle& battle;
};

class Economy final : public Gems,
                      public StoreNames,
                      public ShopTab,
                      public DrinkRewards,
                      private ScrollListGame {
 public:
  explicit Economy(EconomyContext context);
  Economy(const Economy&) = delete;
  Economy& operator=(const Economy&) = delete;

  EconomyRecorder recorder;
  EconomyLinks links{&recorder, &recorder};
  ShopRecorder shopRecorder;
  // The parts the shop talks to; each starts as the shop's recorder.
  struct ShopLinks {
    GachaOpeners* gachas;
    PartTimer* bite;
    Backup* backup;
    CoinBursts* bursts;
  };
  ShopLinks shopLinks{&shopRecorder, &shopRecorder, &shopRecorder, &shopRecorder};

  // The gems a price in hundredths of a gem charges, halves rounded up: 150 charges 2.
  static int gemPrice(int yen);

  // Pays yen hundredths of a gem for key: the confirmation (none with isSkipConfirm) or, when
  // the balance is short, the short-balance dialog. callBack runs only when the player pays;
  // with isConsumeDelay it is handed the deduction instead of the gems going at once.
  void consumeGem(int yen, GemPaid callBack, const std::string& key, bool isSkipConfirm = false,
                  bool isConsumeDelay = false) override;
  // The payment step; price in whole gems.
  void callBackGemConfirm(int price, const std::string& key, GemPaid callBack, bool isConsumeDelay);
  // Takes n gems at once, won gems first; the caller has checked the balance and flushes.
  void consumeGemOnly(int n);
  // The gems not won by betting: the only ones that may be staked.
  int getGemPre() const;
  // The gem line of the open list, when it has one.
  void updateGemTxt() override;

  // --- the shop ---
  // Opens the Shop tab's list; with isShowGacha the character draw opens over it.
  void showShop(bool isShowGacha = false) override;
  void leaveShopTab() override;
  // The name of an item or draw key in the run's language; "" for any other key.
  std::string getStoreItemName(const std::string& key) override;
  // The English coin price: billions of coins, "B coin".
  static std::string getEnglishPrice(double coins);
  // Today's coin draw is still open: the day of use is not today.
  bool isValidCoinGachaDate() const;
  // Grants n drinks with the drink button's flash and a rising notice.
  void addedDrinkReward(int n = 1) override;
  int _coinGachaCount = 0;
  int _coinGachaDoubleCount = 0;
  // The hours of coins rows 15 and 16 sell, fixed when the shop opened.
  double coin1h = 0;
  double coin6h = 0;
  std::shared_ptr<Clip> _shopBg;

 private:
  // One row of the open shop: its clip and whether its buttons are wired and sold-out tested.
  struct ShopRow {
    std::weak_ptr<Clip> clip;
    bool isInit = false;
  };
  void updateGachaRow(std::size_t k, const std::shared_ptr<Clip>& m);
  void onGachaBtn(std::size_t k, const std::shared_ptr<Clip>& m, int btn);
  void setShopIten(std::size_t k, const std::shared_ptr<Clip>& m);
  void onShopBtn(std::size_t k, const std::shared_ptr<Clip>& button, bool isYen);
  void callBackBuy(std::size_t k, int addCount, const std::string& itemName);
  bool checkSoldOut(const std::shared_ptr<Clip>& m, const ShopItem& item);
  void setSoldOut(const std::shared_ptr<Clip>& m, bool isSoldOut, bool isAbleCoin);
  void buyWithCoins(std::size_t k, const std::string& itemName);
  void showSkillBought(const std::string& key);
  std::string gemButtonText(int yen) const;
  std::string itemDescription(const ShopItem& item) const;
  // What the open list asks of the game around it (shop rows wire their own buttons).
  double getTotalFriendPow() override;
  void afterSkillPurchase() override {}
  void afterFriendPurchase() override {}
  void afterPurchase() override;
  void showLargeBanner() override;
  void sendOtoiawase() override;

  ScrollListItems shopItems_;
  std::vector<ShopRow> shopRows_;

  std::string confirmationText(int price, int totalGem, const std::string& key, int yen);
  void showShortBalance(int diff);

  LocalSave& save_;
  Toolkit& ui_;
  Device& device_;
  Battle& battle_;
  const bool _isE;
};

}  // namespace pikorin
