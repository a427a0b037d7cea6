#pragma once
// The economy: the gem balance with its part won in the betting game, the one payment step every
// gem purchase goes through, and the gem line of the open list; the shop with its rows and
// purchases; the gacha characters on the battle field with their power and looks, and the look
// of the player's avatar. The draws come here.

#include <memory>
#include <string>
#include <vector>

#include "battle/later_parts.h"
#include "core/ui/scroll_list.h"
#include "economy/economy_seams.h"
#include "economy/shop_seams.h"
#include "economy/gacha_field.h"
#include "ranking/bet_gems.h"

namespace pikorin {

class Battle;
class Clip;
class Collection;
class Device;
class LocalSave;
class Toolkit;
struct CharaRecord;
struct ShopItem;

struct EconomyContext {
  LocalSave& save;
  Toolkit& ui;
  Device& device;  // analytics
  bool isEnglish;
  Battle& battle;  // the field the gacha characters fight on, its party power and hits
  Collection& collection;  // the character clips
};

class Economy final : public Gems,
                      public StoreNames,
                      public ShopTab,
                      public DrinkRewards,
                      public FieldCharacters,
                      public BetGems,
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
  void consumeGemOnly(int n) override;
  int gemBalance() override;
  // The gems not won by betting: the only ones that may be staked.
  int getGemPre() const override;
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
  // The coin row's press: on a day whose coin draw is used, the finished-day dialog (false);
  // otherwise the draw's chain counters start again and the coin draw opens (true).
  bool openCoinGachaRow();
  // Grants n drinks with the drink button's flash and a rising notice.
  void addedDrinkReward(int n = 1) override;
  int _coinGachaCount = 0;
  int _coinGachaDoubleCount = 0;
  // The hours of coins rows 15 and 16 sell, fixed when the shop opened.
  double coin1h = 0;
  double coin6h = 0;
  std::shared_ptr<Clip> _shopBg;

  // --- the gacha characters on the battle field ---
  // The nine by rarity, and joined in that order; the lists share their records.
  GachaCharaList rare1Array = makeGachaCharaList(1);
  GachaCharaList rare2Array = makeGachaCharaList(2);
  GachaCharaList rare3Array = makeGachaCharaList(3);
  const GachaCharaList _rareAllArray = joinGachaCharaLists({&rare1Array, &rare2Array, &rare3Array});
  // The nine on the field in the same order, filled by initGachaKyara.
  std::vector<FieldChara> _rareArray;
  std::size_t _rareArray_length = 0;
  void initGachaKyara() override;
  // The clip of character c at its start point and its first cycle after i × 10/7 s.
  void addGachaKyara(FieldChara& c);
  // Restarts c's attack cycle at its speed factor `animeRate`, its first pass after dCount turns
  // of 10/7 s; after a faster start it waits its own turn (its index). Replaces a running cycle.
  void setGacyaKyara(FieldChara& c, int dCount = 0);
  void updateGachaKyara() override;
  double getGachaFriendsPow(double friendsPow) override;
  void updateGachaKyaraSpeed(double speedRate) override;
  void updateGachaKyaraSize(double scale) override;
  // The power of o for the party's base power, kept in o.nowAtk.
  double getGachaKyaraAtk(GachaCharaRecord& o, double base);
  // The bonus rates of o at n copies; n 0 means the copies stored.
  double getSinkaRate(const GachaCharaRecord& o, int n = 0, int count = 0, double rate = 0) const;
  double getSinka2Rate(const GachaCharaRecord& o, int n = 0) const;
  double getSinka3Rate(const GachaCharaRecord& o, int n = 0) const;
  double getSinka4Rate(const GachaCharaRecord& o, int n = 0) const;
  double getTotalSinkaRate(const GachaCharaRecord& o, int n = 0) const;
  double getKyoukaRate(const GachaCharaRecord& o, int n = 0) const;
  // The gacha character, else tap weapon 2 to 4, with that art frame.
  GachaFrameData getGachaDataFromFrame(int frame) const;

  // --- looks ---
  int _avatarBodyFrame = 1;  // the look of the player's avatar, sent with scores and in rooms
  // The look 1 to 5 of any character by the copies drawn of it (1 for one never drawn).
  int getGachaKyaraFrameAvatar(const CharaRecord& chara) const;
  void setGachaKyaraFrameAvatar(const std::shared_ptr<Clip>& clip, const CharaRecord& chara);
  // Shows the look of n copies on a character clip (its `Body`, else the clip itself).
  void setGachaKyaraFrame(const std::shared_ptr<Clip>& clip, int n);
  // The avatar's look from the stored "avatar"; kept while none is stored.
  void updateAvatarBodyFrame();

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

  int copies(const GachaCharaRecord& o) const;
  void startPass(FieldChara& c, const rules::FieldPassTiming& time);
  void endPass(FieldChara& c, const rules::FieldPassTiming& time);

  LocalSave& save_;
  Toolkit& ui_;
  Device& device_;
  Battle& battle_;
  const bool _isE;
  Collection& collection_;
};

}  // namespace pikorin
