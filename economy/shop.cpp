// The shop: the Shop tab's list of two gacha rows, the free-gem video row and the thirteen item
// rows, each built from the item table; the names of everything sold; the coin draw's day.
#include <cmath>

#include "battle/battle.h"
#include "battle/list_row_text.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/date_format.h"
#include "core/text/number_format.h"
#include "core/ui/style/quest_list_clip.h"
#include "core/ui/style/style_clips.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/shop_items.h"

namespace pikorin {

namespace {

constexpr int kVideoIcon = 85;
// The y that setShopIten centres the row text on: half the quest row's height after 6 is taken off
// it.
constexpr double kRowMiddle = (style::kQuestRowHeight - 6) / 2;
// Used with kCoinButtonY on the drink row, whose two buttons are both gem packs: this one sits 26
// below the origin of their frame, the other 26 above it.
constexpr double kGemButtonY = 26;
constexpr double kRowTextSize = 15;
constexpr double kRowTextWidth = 290;
constexpr double kRowTextHeight = 112;
constexpr double kCoinButtonY = -26;

struct StoreName {
  const char* key;
  const char* en;
  const char* ja;
};

// Names by key, searched from the top by getStoreItemName. The plain and "_wepon" gacha keys
// repeat the same text because callers look them up by the exact key. An item added to kShopItems
// needs an entry here too, or its row gets an empty title.
constexpr StoreName kStoreNames[] = {
    {"item_drink", "Super Drink x5", "タボビタンDx5本"},
    {"item_golden", "Golden cat", "ゴールデンタボー"},
    {"item_resume", "Golden sleepy", "ゴールデン荒巻"},
    {"item_efz", "Time freezer", "凍れる時の秘法"},
    {"item_double_sword", "Double sword", "2刀流"},
    {"item_missle", "Super Missle", "タボーミサイル"},
    {"item_colony", "Fall colony", "禿コロニー落とし"},
    {"item_meteo", "Super Meteorite", "荒巻メテオ"},
    {"item_hyaki_yakou2", "Monsters's Dance", "百鬼夜行"},
    {"item_oee", "Reverse Bird", "オエー鳥"},
    {"item_employ", "Employ part-Timer", "バイトをやとう"},
    {"item_coin_1h", "1hour coin", "コイン購入(1時間分)"},
    {"item_coin_6h", "6hours coin", "コイン購入(6時間分)"},
    {"gacha1", "1Lottery", "1回レアガチャ"},
    {"gacha1_wepon", "1Lottery", "1回レアガチャ"},
    {"gacha6", "6Lottery", "6連レアガチャ"},
    {"gacha6_wepon", "6Lottery", "6連レアガチャ"},
    {"gacha12", "12Lottery", "12連レアガチャ"},
    {"gacha12_wepon", "12Lottery", "12連レアガチャ"},
    {"gacha1_coin", "1Lottery", "1回コインガチャ"},
    {"gacha6_coin", "6Lottery", "6連コインガチャ"},
    {"gacha12_coin", "12Lottery", "12連コインガチャ"},
    {"gacha1_evo", "1Lottery", "1回進化ガチャ"},
    {"gacha6_evo", "6Lottery", "6連進化ガチャ"},
    {"gacha12_evo", "12Lottery", "12連進化ガチャ"},
};

// Turns a list row into a table entry: row 3 is kShopItems[0] and row 15 is the last of the 13. A
// k below kFirstItemRow would wrap round, since it is unsigned, so the gacha and video rows must
// be sorted out before calling this.
const ShopItem& itemOfRow(std::size_t k) { return kShopItems[k - kFirstItemRow]; }

}  // namespace

// Exact match on the key. One that is not in the table gives an empty string and no error.
std::string Economy::getStoreItemName(const std::string& key) {
  for (const StoreName& n : kStoreNames)
    if (key == n.key) return _isE ? n.en : n.ja;
  return "";
}

// Counts in billions: 1e10 coins are passed on as 10, and 1e8 as 0.1.
std::string Economy::getEnglishPrice(double coins) { return numberToText(coins / 1e9) + "B coin"; }

// The draw is open while the stored day differs from today by the device's clock. The texts are
// compared for equality, not order, so a stored day that lies ahead of today leaves it open as
// well.
bool Economy::isValidCoinGachaDate() const {
  return save_.loadLocal("coinGachaDate").toText() != getSimpleDate(ui_.clock.deviceMs());
}

// The price comes in as hundredths of a gem and gemPrice turns it into whole gems. English needs
// the singular for exactly 1; the Japanese text has one form.
std::string Economy::gemButtonText(int yen) const {
  const int gems = gemPrice(yen);
  if (!_isE) return std::to_string(gems) + "タボー石";
  return std::to_string(gems) + (gems == 1 ? "Gem" : "Gems");
}

// The two coin packs have empty descriptions in the table because their amount depends on coin1h
// and coin6h, so their text is built here. showShop must have set both before a row asks for it.
std::string Economy::itemDescription(const ShopItem& item) const {
  const std::string key = item.key;
  if (key == "item_coin_1h" || key == "item_coin_6h") {
    const bool six = key == "item_coin_6h";
    const double coins = six ? coin6h : coin1h;
    if (_isE) return "GET <font color='#0000FF'>" + numberToText(coins) + "</font> coin!";
    return std::string(six ? "6" : "1") + "時間分のコインゲット★\n<font color='#0000FF'>" +
           addComma(coins, true, false) + "</font>コイン";
  }
  return _isE ? item.descEn : item.descJa;
}

void Economy::showShop(bool isShowGacha) {
  if (auto setting = ui_.rootMc->getChildByName("Setting")) ui_.RM(setting);
  // The member is emptied before the disposer runs, so the same disposer cannot be called a second
  // time through it.
  if (ui_._disposeScroll) std::exchange(ui_._disposeScroll, nullptr)();
  if (_shopBg) ui_.RM(_shopBg);
  _shopBg = ui_.library.make("MC_white");
  _shopBg->name = "ShopBg";
  // MC_white is drawn around its own origin, so placing it at the middle of the stage makes it
  // cover the whole of it.
  _shopBg->x = Toolkit::W2;
  _shopBg->y = Toolkit::H2;
  // Taking the tab bar's own index puts the ground directly beneath the bar and above what was
  // already under it.
  ui_.rootMc->addChildAt(_shopBg, ui_.rootMc->getChildIndex(battle_._tab.get()));
  battle_._p->visible = false;
  ui_.sound.startBGM("BGM_shop", "BGM_shop");
  // Worked out before the rows are built, because the coin packs' descriptions read these two.
  // callBackBuy pays out from the same members, so the amount a row promises is the amount it
  // gives.
  coin1h = battle_.getHourCoin(1);
  coin6h = std::floor(coin1h * 6);
  battle_.setTabState("Shop");
  battle_._isScrollOn = true;

  shopItems_.clear();
  // 16 fresh entries, one per list row: 2 gacha, 1 video and 13 items. Fresh means isInit is
  // false, so each row wires its buttons again on its first update. The callbacks below index this
  // by k, so its size must match the loop.
  shopRows_.assign(kFirstItemRow + kShopItems.size(), ShopRow{});
  for (std::size_t k = 0; k < shopRows_.size(); ++k) {
    auto item = std::make_shared<ScrollListItem>();
    if (k < kGachaRows) {
      item->base_frame = k == 0 ? style::kQuestGachaRow1 : style::kQuestGachaRow2;
      item->getPrice = [] { return 100.0; };
      item->update = [this, k](const std::shared_ptr<Clip>& m) { updateGachaRow(k, m); };
    } else {
      item->base_frame = style::kQuestShopRow;
      // The video row has no table entry, and itemOfRow would index outside the table for it, so
      // its icon comes from a constant.
      item->frame = k == kVideoRow ? kVideoIcon : itemOfRow(k).icon;
      item->getPrice = [] { return 0.0; };
      item->update = [this, k](const std::shared_ptr<Clip>& m) { setShopIten(k, m); };
    }
    shopItems_.push_back(std::move(item));
  }
  addScrollUI(ui_, *this, shopItems_, nullptr, "shopScrollPos", nullptr, 4, true);

  if (auto zukan = ui_.rootMc->getChildByName("ZukanPanel")) zukan->visible = false;
  if (auto share = ui_.rootMc->getChildByName("BtnShare")) ui_.HD(share);
  if (isShowGacha) showGachaConforim();
  ui_.updateHD();
}

void Economy::leaveShopTab() {
  _isGacya = false;  // every tab change leaves the gacha screens
  // With no ground up there is nothing more to undo, so calling this on a tab change that does not
  // come from the shop is harmless.
  if (!_shopBg) return;
  ui_.RM(_shopBg);
  // Dropped as well as removed, so that the next showShop does not try to remove the old ground
  // again.
  _shopBg.reset();
}

// Sets the frame on each call, but does the language, title and button work once per clip.
void Economy::updateGachaRow(std::size_t k, const std::shared_ptr<Clip>& m) {
  ShopRow& row = shopRows_[k];
  m->gotoAndStop(*shopItems_[k]->base_frame);
  // The same clip coming back is already wired, and wiring it again would make one press fire
  // twice. If the old clip is gone, lock() gives null, the test fails and the new clip is set up.
  if (row.isInit && row.clip.lock() == m) return;
  row = ShopRow{m, true};
  ui_.setLang(m->getChildByName("Title1"));
  ui_.setLang(m->getChildByName("Title2"));
  // The second row's Title1 shows frame 1 while today's coin draw is open and frame 2 once it is
  // used. This is read when the clip is set up, not on later updates.
  if (k == 1)
    if (auto title = m->child<Clip>("Title1"))
      if (auto body = title->child<Clip>("Body")) body->gotoAndStop(isValidCoinGachaDate() ? 1 : 2);
  for (int b = 1; b <= 2; ++b) {
    const auto button = m->getChildByName("Btn" + std::to_string(b));
    // The listener lives on a button inside this clip. A strong pointer here would make the clip
    // own itself and never be freed.
    std::weak_ptr<Clip> weak = m;
    if (button)
      button->on(PointerEventType::Release, [this, k, b, weak](const PointerEvent&) {
        if (auto clip = weak.lock()) onGachaBtn(k, clip, b);
      });
  }
}

void Economy::onGachaBtn(std::size_t k, const std::shared_ptr<Clip>& m, int btn) {
  ui_.Flash(m->getChildByName("Icon" + std::to_string(btn)));
  ui_.BtnOff(m);
  ui_.sound.SndSE(ui_.sound._SE_select);
  std::weak_ptr<Clip> weak = m;
  // The clip is held weakly because the list may be disposed during the delay. The other values
  // are copied, since this call has returned by then.
  ui_.delayedCall(0.18, [this, k, btn, weak] {
    const auto disposeList = [this] {
      if (ui_._disposeScroll) std::exchange(ui_._disposeScroll, nullptr)();
    };
    if (k == 0) {
      btn == 1 ? showGachaConforim() : showWeponGacha();
      disposeList();
      return;
    }
    if (btn == 2) {
      showEvoGacha();
      disposeList();
      return;
    }
    // The coin draw can be refused, and then the list stays up, so the row has to work again. The
    // other three choices dispose the list and need no such step.
    if (auto m = weak.lock()) ui_.BtnOn(m);
    if (openCoinGachaRow()) disposeList();
  });
}

// Returns true when the draw screen was opened, which tells onGachaBtn whether the list may go.
// After a refusal the dialog is shown over the list that is still there.
bool Economy::openCoinGachaRow() {
  if (!isValidCoinGachaDate()) {
    ui_.dialogs.showDialog1(_isE ? "Today's coin gacha is finished.\nPlease come back next day."
                                 : "本日のコインガチャは終了しました。\nまた明日プレイできます。");
    return false;
  }
  // Both counts start from zero for each opening, and must be cleared before the screen is built.
  _coinGachaCount = 0;
  _coinGachaDoubleCount = 0;
  showCoinGacha();
  return true;
}

// Fills a video or item row. Texts and button places are set on every call, while the part below
// the isInit test, with the sold-out check and the listeners, runs once per clip.
void Economy::setShopIten(std::size_t k, const std::shared_ptr<Clip>& m) {
  const bool isMovie = k == kVideoRow;
  // Null on the video row, so each later use of item has to come after a test for isMovie or for
  // item itself.
  const ShopItem* item = isMovie ? nullptr : &itemOfRow(k);
  const std::string key = item ? item->key : "";
  const bool isDrink = key == "item_drink";
  // False for the drink row as well, since its coin price is 0. That row still shows the second
  // button, which is why isDrink is tested separately below.
  const bool hasCoin = item && item->coins > 0;
  const auto frame = m->child<Clip>("BtnOK");
  if (!frame) return;
  frame->gotoAndStop(4);
  const std::string name = isMovie ? (_isE ? "See movie and collect gem bits" : "動画を見てタボー石のカケラを貯める")
                                   : getStoreItemName(key);
  const std::string desc =
      isMovie ? (_isE ? "You can get a gem from 5 gem bits.<font size='16'>(Sometimes movie will be out of stock. "
                        "Therefore you may have to see movie when it is possible to see.)</font>"
                      : "5個貯めると1個タボー石が貰えます。<font size='16'>\n\n※動画は時々在庫切れになるので、見れるうちに見ておくと便利かも。</font>")
              : itemDescription(*item);
  if (auto max = m->getChildByName("BtnLvMAX")) max->visible = false;
  if (auto txt = m->child<TextField>("_txt")) {
    // The shop's texts are longer than a levelling row's: smaller, wrapped beside the buttons.
    txt->setDefaultStyle(style::textStyle(kRowTextSize, style::kText));
    txt->setWrapWidth(kRowTextWidth);
    txt->setMaxTextHeight(kRowTextHeight);
    txt->setHtmlText("<font color='#FF0000'>" + name + "</font>\n" + desc);
    // Centres the text by its real height, so it has to come after the text, style and wrap width
    // are set. A text 100 high starts 50 above the middle.
    txt->y = kRowMiddle - txt->height() / 2;
  }
  if (auto bg = m->child<Clip>("Bg")) bg->gotoAndStop(2);
  const auto gem = frame->child<Clip>("BtnOK");
  const auto coin = frame->child<Clip>("BtnOK2");
  if (isMovie) {
    setButtonText(gem, _isE ? "Get Free★" : "無料でGET★");
  } else if (isDrink) {
    setButtonText(coin, _isE ? "x5 1Gem" : "5本1タボー石");
    setButtonText(gem, _isE ? "x26 5Gems" : "26本5タボー石");
  } else {
    setButtonText(gem, gemButtonText(item->yen));
    if (hasCoin) setButtonText(coin, _isE ? "Buy " + getEnglishPrice(item->coins) : std::string(item->coinJa) + "で購入");
  }
  // The drink row spreads its two buttons apart, and rows without a coin price hide the second and
  // centre the first. Rows with both prices keep the places the clip gives them.
  if (isDrink) {
    if (gem) gem->y = kGemButtonY;
    if (coin) coin->y = kCoinButtonY;
  } else if (!hasCoin) {
    if (coin) coin->visible = false;
    if (gem) gem->y = 0;
  }

  ShopRow& row = shopRows_[k];
  if (row.isInit && row.clip.lock() == m) return;
  row = ShopRow{m, true};
  if (auto sold = frame->getChildByName("SoldOut")) sold->visible = false;
  // Consumables can be bought again and again, so they skip this. After a purchase, callBackBuy
  // runs the same check to update the row.
  if (item && item->once) checkSoldOut(m, *item);
  // The buttons hold their rows weakly: a disposed list takes its rows with it.
  const std::weak_ptr<Clip> weakGem = gem, weakCoin = coin;
  if (gem)
    ui_.Btn(gem, [this, k, weakGem] {
      if (auto b = weakGem.lock()) onShopBtn(k, b, true);
    }, false, isMovie ? ui_.sound._sounds.get("SE_gousei_start") : nullptr, true);
  // The drink row's upper button is its small pack, paid with gems too.
  if (coin && (hasCoin || isDrink))
    ui_.Btn(coin, [this, k, weakCoin, isDrink] {
      if (auto b = weakCoin.lock()) onShopBtn(k, b, isDrink);
    }, false, nullptr, true);
}

// An item counts as owned when its own counter or its altKey is above 0. For example,
// item_hyaki_yakou2 is also sold out while item_hyaki_yakou is held, and item_oee while wazaLv11
// is. A null altKey is skipped before it can be read.
bool Economy::checkSoldOut(const std::shared_ptr<Clip>& m, const ShopItem& item) {
  const bool isSoldOut =
      save_.loadNumLocal(item.key) > 0 || (item.altKey && save_.loadLocal(item.altKey).toNumber() > 0);
  setSoldOut(m, isSoldOut, item.coins > 0);
  return isSoldOut;
}

// Works in both directions: false hides the sold-out mark and brings the gem button back. The coin
// button returns only if isAbleCoin says the item has a coin price.
void Economy::setSoldOut(const std::shared_ptr<Clip>& m, bool isSoldOut, bool isAbleCoin) {
  const auto frame = m->child<Clip>("BtnOK");
  if (!frame) return;
  if (auto sold = frame->getChildByName("SoldOut")) sold->visible = isSoldOut;
  if (auto gem = frame->getChildByName("BtnOK")) gem->visible = !isSoldOut;
  if (auto coin = frame->getChildByName("BtnOK2")) coin->visible = !isSoldOut && isAbleCoin;
  ui_.BtnOff(frame, isSoldOut);
}

double Economy::getTotalFriendPow() { return battle_.getTotalFriendPow(); }

void Economy::afterPurchase() { battle_.updateCoinTxt(); }

void Economy::showLargeBanner() { battle_.links.around->showLargeBanner(); }

void Economy::sendOtoiawase() { device_.sendOtoiawase(_isE); }

}  // namespace pikorin
