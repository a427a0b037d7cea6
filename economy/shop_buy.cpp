// Buying in the shop: a row's gem or coin button, the delivery of the item with its completion
// dialog and burst, and drinks given as a reward.
#include <cmath>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/shop_items.h"

namespace pikorin {

namespace {

// The drink row's gem button sells 26 drinks for 500 hundredths, which is 5 gems. The table's own
// entry, 5 drinks for 1 gem, is the small pack on the other button.
constexpr int kBigDrinkPack = 26;
constexpr int kBigDrinkYen = 500;
// Piece counts for the coin burst, the larger one for the six-hour pack.
constexpr int kCoin1hBurst = 24;
constexpr int kCoin6hBurst = 54;

const ShopItem& itemOfRow(std::size_t k) { return kShopItems[k - kFirstItemRow]; }

// "wazaLv9" gives 9.
int skillIdOf(const std::string& skillKey) { return std::stoi(skillKey.substr(6)); }

}  // namespace

// Sends a press one of three ways: the video dialog, a coin purchase or a gem purchase. Both
// purchases end in callBackBuy, which hands over the item.
void Economy::onShopBtn(std::size_t k, const std::shared_ptr<Clip>& button, bool isYen) {
  // Must come first, because the video row has no table entry for itemOfRow to return.
  if (k == kVideoRow) {
    links.videos->showDialogRewardMovie();
    return;
  }
  const ShopItem& item = itemOfRow(k);
  int yen = item.yen;
  int count = item.addCount;
  std::string name = getStoreItemName(item.key);
  // Both drink buttons arrive with isYen true, so the button's name tells the packs apart. BtnOK
  // is the big pack; BtnOK2 keeps the table's price and count.
  if (std::string(item.key) == "item_drink" && button->name == "BtnOK") {
    yen = kBigDrinkYen;
    count = kBigDrinkPack;
    name = _isE ? "Super Drink x26" : "タボビタンDx26本";
  }
  if (!isYen) {
    buyWithCoins(k, name);
    return;
  }
  // The gems are taken before the backup goes up, so the server's copy never holds the item
  // with the balance from before the payment.
  consumeGem(
      yen,
      [this, k, count, name](const GemDeduction& tConsume) {
        // The item is delivered first, then the deduction callback runs if there is one, and the
        // upload goes last so that it carries both changes.
        callBackBuy(k, count, name);
        if (tConsume) tConsume();
        shopLinks.backup->sendAllData(true);
      },
      item.key, false, true);
}

// Checks the balance, asks, and charges in the dialog's callback, so declining costs nothing. The
// name is passed in for the messages; price and count come from the table.
void Economy::buyWithCoins(std::size_t k, const std::string& itemName) {
  const ShopItem& item = itemOfRow(k);
  const double coins = save_.loadLocal("coin").toNumber();
  // A balance equal to the price is enough. Written as a negated test, it also refuses a balance
  // that is not a number, because any comparison with NaN is false.
  if (!(item.coins <= coins)) {
    ui_.dialogs.showDialog1(_isE ? "Coin is not enough." : "コインが足りません！");
    battle_.links.around->showLargeBanner();
    return;
  }
  ui_.dialogs.showDialog2(_isE ? "Do you want to buy\n<font color='#FFFF00'>" + itemName + "</font> in coin?"
                               : "<font color='#FFFF00'>" + itemName + "</font>\nをコインで購入しますか？",
                          [this, k, itemName] {
                            const ShopItem& bought = itemOfRow(k);
                            // addLocal returns the new total, which the scroll display is given
                            // below so that it need not be read again.
                            const double balance = save_.addLocal("coin", -bought.coins);
                            battle_.updateCoinTxt();
                            ++battle_._coinUpdateCount;  // coins still flying must not write the old balance
                            battle_.updateScrollCoin(balance);
                            callBackBuy(k, bought.addCount, itemName);
                          });
}

// Delivery shared by gem and coin purchases, called once the payment is settled. It raises the
// item's counter, applies what that kind of item does, then shows the dialog and flushes the save.
void Economy::callBackBuy(std::size_t k, int addCount, const std::string& itemName) {
  const ShopItem& item = itemOfRow(k);
  const std::string key = item.key;
  // Saved before anything else, because checkSoldOut below reads this counter. The return value is
  // the new total: with 3 drinks held, a pack of 5 gives 8, and the dialog shows 3→8.
  const double after = save_.addLocal(key, addCount);
  std::string text = _isE ? "You get <font color='#FFFF00'>" + itemName + "</font>!"
                          : "<font color='#FFFF00'>" + itemName + "</font>\nを購入しました！";
  std::function<void()> burst;
  if (item.once) {
    // The row's clip may be gone by now. Nothing is lost then, since a rebuilt row reads the saved
    // counter for itself.
    if (auto m = shopRows_[k].clip.lock()) checkSoldOut(m, item);
  } else if (key == "item_employ") {
    shopLinks.bite->addBite(false, true);
  } else if (key == "item_drink") {
    text += "\n" + addComma(after - addCount, false, true) + "→" + addComma(after, false, true) + (_isE ? "" : "本");
    battle_.updateDrink();
    burst = [this, addCount] {
      shopLinks.bursts->animeMcFerver(
          addCount,
          [this] {
            // Builds a new holder on every call, so each piece of the burst is a clip of its own.
            auto holder = std::make_shared<Clip>();
            ui_.AD(holder, ui_.library.make("MC_coinDrink"), 0.0, 0.0, 2);
            return holder;
          },
          1, 550, 0.95);
    };
  } else if (key == "item_coin_1h" || key == "item_coin_6h") {
    const bool six = key == "item_coin_6h";
    const double coins = six ? coin6h : coin1h;
    // The pack's coins are added here. The counter raised above just records that a pack was
    // bought.
    battle_.saveCoin(coins);
    battle_.updateCoinTxt();
    ++battle_._coinUpdateCount;
    const std::string amount = addComma(coins, !_isE, _isE);
    text = _isE ? "You get <font color='#FFFF00'>" + itemName + "</font>\n" + amount + "coin!"
                : "<font color='#FFFF00'>" + itemName + "</font>\n" + amount + "コイン\nを購入しました！";
    burst = [this, six] { shopLinks.bursts->animeCoinFerver(six ? kCoin6hBurst : kCoin1hBurst); };
  }
  ui_.dialogs.showDialog1(text, burst);
  // Raises the skill level before updateWazaData runs, so that the refresh finds the new level.
  showSkillBought(key);
  battle_.updateWazaData();
  ui_.sound.SndSE("SE_regi");
  // Last, so that the counter, coins and skill level changed above are written together. On the
  // gem route this is also before the upload.
  save_.flushLocal();
}

// The double sword has no skillKey and changes the first button's look instead. For the rest the
// table is searched: item_meteo raises wazaLv9 and shows skill 9 as owned. Items without a
// skillKey pass through with no effect.
void Economy::showSkillBought(const std::string& key) {
  if (key == "item_double_sword") {
    battle_.updateFirstButtonLook();
    return;
  }
  for (const ShopItem& item : kShopItems) {
    if (key != item.key || !item.skillKey) continue;
    save_.addLocal(item.skillKey);
    battle_.showSkillOwned(skillIdOf(item.skillKey));
  }
}

void Economy::addedDrinkReward(int n) {
  battle_.updateDrink(n);
  const auto drink = battle_._p->getChildByName("Drink");
  if (drink) ui_.Flash(drink);
  ui_.sound.SndSE("SE_cheer");
  const std::string text = _isE ? "<font size='22' ><font color='#FFFF00'>Super Drink\n+" + std::to_string(n) +
                                      "</font></font>"
                                : "<font size='22' ><font color='#FFFF00'>タボビタンD\n+" + std::to_string(n) +
                                      "</font></font>";
  // The text rises from the drink icon, or from the middle of the stage when that icon is not
  // there.
  const double x = drink ? ui_.getRootX(drink) : Toolkit::W2;
  const double y = drink ? ui_.getRootY(drink) : Toolkit::H2;
  ui_.animeTxtY(text, x - 50, y - 50, 0x000000, 2, -100, false, 2);
}

}  // namespace pikorin
