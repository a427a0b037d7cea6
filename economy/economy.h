#pragma once
// The economy: the gem balance with its part won in the betting game, the one payment step every
// gem purchase goes through, and the gem line of the open list; the shop with its rows and
// purchases; the gacha characters on the battle field with their power and looks, and the look
// of the player's avatar; the road every draw runs along and the character draw.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/later_parts.h"
#include "characters/chara_record.h"
#include "core/ui/scroll_list.h"
#include "economy/draw_road.h"
#include "economy/economy_seams.h"
#include "economy/shop_seams.h"
#include "economy/gacha_field.h"
#include "economy/coin_gacha_rules.h"
#include "economy/mugen_gacha_rules.h"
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
    PartTimer* bite;
    Backup* backup;
    CoinBursts* bursts;
  };
  ShopLinks shopLinks{&shopRecorder, &shopRecorder, &shopRecorder};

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
  // One hour of coins: fixed when the shop opened (its rows 15 and 16 sell it) and again when a
  // draw starts (a character card pays it for a copy already owned).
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

  // --- tap weapons and the weapon gacha ---
  // One record per rarity, N to UR; the weapon cards set `rare` on them.
  WeaponList rareWepon1Array = makeWeaponList(1);
  WeaponList rareWepon2Array = makeWeaponList(2);
  WeaponList rareWepon3Array = makeWeaponList(3);
  WeaponList rareWepon4Array = makeWeaponList(4);
  // The power of one weapon at its stored copies.
  double getWeponPow(const WeaponRecord& o) const;
  // The base tap power multiplier: 1, the old golden fingers and every weapon's power.
  int getTotalWeponPow() const;
  // The same figure, as the weapon draws' "before" value and result line.
  int getWeponTotal() const { return getTotalWeponPow(); }
  // The light-ray frame of a weapon card's roll: 1 (N) to 4 (UR).
  static int getWeponRareFrame(double r);
  // Opens the weapon panel over a hidden battle; isReverse skips the opening sound.
  void showWeponGacha(bool isReverse);
  // Fills the weapon panel's body m for the N, R, SR and UR records; wires its buttons once.
  void updateGachaBtns(const std::shared_ptr<Clip>& m, WeaponRecord& o1, WeaponRecord& o2, WeaponRecord& o3,
                       WeaponRecord& o4);
  // The five ways a weapon grows, in a long dialog.
  void showWeponShinkaDetail();
  std::shared_ptr<Clip> weponGacha;  // the open weapon panel
  // Writes the open weapon panel's lineup, rates and buttons again (after a draw).
  void updateWeponGachaTxt();
  // What one weapon card stores when it is dealt: the weapon (none: the petit ticket's coin
  // card), its copy number, whether that copy evolves it, and the coins of a coin card.
  struct WeaponCard {
    std::shared_ptr<WeaponRecord> weapon;
    int copies = 1;
    bool isSinka = false;
    double coins = 0;
  };
  // Deals one weapon card for roll rad: the copy is stored at once (a petit card is a coin card
  // unless a second number is 0.99 or more), then callBackConsume takes the payment.
  WeaponCard takeWeponCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume = {});

  // --- the unlimited draws ---
  // "Infinity\nLottery" / "無限ガチャ\n入力画面".
  std::string getGachaMugenBtnTxt() const;
  // Opens the amount input over the panel dialog, for the weapon or the character kind.
  void onMugen(const std::shared_ptr<Clip>& dialog, bool isWepon);
  // The run once its animation ended: the counts drawn at OK are stored, the gems paid ("gem"
  // read again: a balance that shrank meanwhile refuses), the cards laid out and the bonus paid.
  void startMugenGacha(const std::shared_ptr<Clip>& dialog, bool isWepon, const rules::MugenCounts& counts,
                       std::int64_t gems);

  // --- the coin gacha ---
  void showCoinGacha(bool isReverse);
  // Stores today as the day of use while the visit has no prize card yet.
  void initGachaDate();
  // The light-ray frame of a coin roll: 1 up to the 5th prize, 2 the 4th, 3 above.
  static int getCoinRareFrame(double r);
  // What one coin card stores: the prize (none: a petit coin card), its coins and the bonus per
  // cent it carried.
  struct CoinCard {
    const rules::CoinPrize* prize = nullptr;
    double coins = 0;
    int bonusPercent = 0;
  };
  CoinCard takeCoinCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume = {});
  double _coinGachaRewardCoin = 0;  // coins the running coin draw has won
  std::shared_ptr<Clip> coinGacha;  // the open coin panel

  // --- the evolution gacha ---
  void showEvoGacha(bool isReverse);
  // The stored growth, read through its one reader.
  int getEvoLv() const;
  // The evolution character of a growth: the master list's character at int(evoLv / 100) mod its
  // length.
  CharaRef getEvoChara(int evoLv) const;
  struct EvoCard {
    bool isCoin = false;  // a petit coin card
    int rarity = 1;
    int growth = 0;
    bool isEvolved = false;
    double coins = 0;
  };
  EvoCard takeEvoCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume = {});
  std::shared_ptr<Clip> evoGacha;  // the open evolution panel
  // The rocking evolution character on the open panel.
  std::shared_ptr<Clip> evoChara() const;

  // One kind's draw along the road: its panel, the light rays of a roll, its card and what it
  // does right before the animation.
  using KindCard = std::function<void(const CardPlace& place, double roll, bool isOne, bool isPuchi,
                                      const std::function<void()>& take, bool isGacha12)>;
  struct KindDraw {
    std::shared_ptr<Clip> dialog;
    RayFrameRule rayFrame;
    KindCard dealCard;
    std::function<void()> beforeAnimation;
  };
  KindDraw weponDraw();
  KindDraw coinDraw();
  KindDraw evoDraw();
  // A single or batch draw of len cards; a single card runs take itself, a batch after its cards.
  void startKindDraw(const KindDraw& kind, int len, bool isPuchi, std::function<void()> take);
  void startKindDraw12(const KindDraw& kind, GemDeduction take);
  // The paid draw buttons ("gacha1_" + keySuffix ...) and the ticket buttons of a panel's body.
  void wireKindDraws(const std::shared_ptr<Clip>& body, const std::function<KindDraw()>& kind,
                     const std::string& keySuffix);
  // The cards: each stores its prize when dealt and hands the card to the road.
  void getWeponGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                           const std::function<void()>& callBackConsume, bool isGacha12);
  void getCoinGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                          const std::function<void()>& callBackConsume, bool isGacha12);
  void getEvoGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                         const std::function<void()>& callBackConsume, bool isGacha12);

  // The shop's gacha rows open these.
  void showWeponGacha() { showWeponGacha(false); }
  void showCoinGacha() { showCoinGacha(false); }
  void showEvoGacha() { showEvoGacha(false); }

  // --- looks ---
  int _avatarBodyFrame = 1;  // the look of the player's avatar, sent with scores and in rooms
  // The look 1 to 5 of any character by the copies drawn of it (1 for one never drawn).
  int getGachaKyaraFrameAvatar(const CharaRecord& chara) const;
  void setGachaKyaraFrameAvatar(const std::shared_ptr<Clip>& clip, const CharaRecord& chara);
  // Shows the look of n copies on a character clip (its `Body`, else the clip itself).
  void setGachaKyaraFrame(const std::shared_ptr<Clip>& clip, int n);
  // The avatar's look from the stored "avatar"; kept while none is stored.
  void updateAvatarBodyFrame();

  // --- the draw road ---
  // A gacha panel is open or a draw runs: interstitials and the angel event keep away.
  bool _isGacya = false;
  double prebGachaHoise = 0;  // the "before" figure of the running draw's result line
  std::shared_ptr<Clip> rect;  // the black backdrop of the running draw; none: no draw runs
  std::shared_ptr<Clip> btn_skip;  // the running draw's SKIP button until pressed or the last card
  std::function<void()> endGokou;  // removes the running draw's light rays
  std::vector<std::shared_ptr<Clip>> _tempArray;  // the running draw's cards
  std::vector<std::function<void()>> _rmFunctionArray;  // removers of what the cards started
  double _coinGachaStartCoin = 0;  // the coins when a coin draw started
  std::vector<GachaResult> resultGachaCharaArray;
  std::vector<GachaResult> resultWeponArray;
  // Appends one entry per record of the rows, with its row number as `rare`.
  void resetGachaResult(std::vector<GachaResult>& list, const std::vector<const GachaCharaList*>& rows);
  void resetGachaResult(std::vector<GachaResult>& list, const std::vector<const WeaponList*>& rows);
  void resetCharaGachaResult();
  void resetWeponGachaResult();
  // The draw animation: backdrop, rays of frame_gokou, the shrine and SKIP; callBack (the kind's
  // dealer) runs 4.4 s later. isGacha6: a batch (SKIP lasts 1000 ms, else 500); isGacha12: SKIP
  // at 18 times the speed, else 10.
  void startZinzya(const std::shared_ptr<Clip>& dialog, std::function<void()> callBack, bool isGacha6,
                   int frame_gokou, bool isPuchi, bool isGacha12 = false, bool isMugen = false);
  void endStartGacha(bool isPuchi, int count);
  // The card contract's common part: the card joins the draw and grows after its delay with the
  // sounds of its rarity; the last one ends SKIP and brings the result 1 s later.
  void popInCard(const DealtCard& card, const GachaResultLine& result);
  // The result line and OK; OK clears the draw and brings the panel back.
  void compGacha(const GachaResultLine& result);
  // Removes everything of the draw and refreshes what the draw changed.
  void clearGacha(const GachaResultLine& result);
  // The twelve-card batch of any kind: resetGacha fills the kind's result list, rayFrame rates
  // each roll, dealCard makes each card at its place; then callBackConsume takes the payment.
  void onGacha12(const std::shared_ptr<Clip>& dialog, const std::function<void()>& resetGacha,
                 const RayFrameRule& rayFrame, const CardDealer& dealCard, std::function<void()> callBackConsume,
                 int len = 12);
  // The highest ray frame of the rolls, at least 1.
  static int batchRayFrame(const std::vector<double>& rolls, const RayFrameRule& rayFrame);
  double getTotalGachaHosei() const;
  void updateGacyaConfirmTxt(const std::shared_ptr<Clip>& dialog);
  void updateFreeGachaBtnTxt(const std::shared_ptr<Clip>& dialog);
  // The seven button texts of a weapon, coin or evolution panel; kind names the draw in Japanese.
  void setGacyaBtnTexts(const std::shared_ptr<Clip>& body, const std::string& kind = "レア");

  // --- the character draw ---
  void showGachaConforim() { showGachaConforim(false); }
  void showGachaConforim(bool isReverse);
  std::shared_ptr<Clip> charaGacha;  // the open character panel
  // The light-ray frame of one roll: its rarity.
  static int getRareFrame(double r);
  std::string getGacha1BtnTxt() const;
  std::string getGacha6BtnTxt() const;
  std::string getGacha12BtnTxt() const;
  void updateDialogTxt();
  void setTxt(int slot, const GachaCharaRecord& o, int rarity, bool isShort, bool isHidden);
  // Pays yen hundredths of a gem for key, then start(deduction) and the forced upload.
  void purchaseGacha(const std::string& key, int yen, std::function<void(GemDeduction)> start);
  void onGacha1(bool isPuchi = false, std::function<void()> callBackConsume = {});
  void onGacha6(bool isPuchi = false, int len = 6, std::function<void()> callBackConsume = {});
  void onCharaGacha12(std::function<void()> callBackConsume);
  // One character card from the roll rad; returns the record drawn (the coin record of a petit
  // coin card).
  GachaCharaRecord getGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                                  const std::function<void()>& callBackConsume, bool isGacha12);
  void showEvolutionDetail();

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

  // What the running draw's backdrop covers, taken off the drawing until the draw is cleared.
  std::vector<std::weak_ptr<DisplayObject>> hiddenBelow_;
  ScrollListItems shopItems_;
  std::vector<ShopRow> shopRows_;

  std::string confirmationText(int price, int totalGem, const std::string& key, int yen);
  void showShortBalance(int diff);

  int copies(const GachaCharaRecord& o) const;
  void startPass(FieldChara& c, const rules::FieldPassTiming& time);
  void endPass(FieldChara& c, const rules::FieldPassTiming& time);

  // The weapon, coin and evolution panels.
  std::shared_ptr<Clip> openGachaPanel(int layout);
  void closeGachaPanel(std::shared_ptr<Clip>& panel);
  void wireTicketButtons(const std::shared_ptr<Clip>& body, const std::function<void(bool isPuchi, int len,
                                                                                    std::function<void()>)>& draw);
  void updateCoinGachaTxt(const std::shared_ptr<Clip>& body);
  void updateEvoGachaTxt(const std::shared_ptr<Clip>& body);
  void onCoinClose2();
  void onMugenConfirm(const std::shared_ptr<Clip>& dialog, bool isWepon, int balance, const std::string& typed);
  void tShowDialog(const std::shared_ptr<Clip>& dialog, bool isWepon, const std::string& msg);
  // One card of an unlimited run: the row's copies raised by k, popping in after order × 0.1 s.
  void addMugenCard(const std::string& name, int rarity, int artFrame, bool isWepon, const std::string& key,
                    std::int64_t k, double x, double y, int order);

  LocalSave& save_;
  Toolkit& ui_;
  Device& device_;
  Battle& battle_;
  const bool _isE;
  Collection& collection_;
};

}  // namespace pikorin
