// Gems: the payment with its confirmation and short-balance dialog, the deduction that spends
// won gems first, the pre-bet gems and the list's gem line.
#include <cmath>
#include <memory>
#include <utility>

#include "core/local_save.h"
#include "core/net/device.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"
#include "economy/gacha_panel_art.h"
#include "economy/shop_art.h"

namespace pikorin {

namespace {

// Added once to a drink purchase whose price is not 5 gems. It feeds the confirmation text only;
// the stock itself is not changed in this path.
constexpr int kDrinksPerGem = 5;
constexpr int kDrinksForFiveGems = 26;  // the drink row's big pack

}  // namespace

// Registers this object as the store that confirmationText asks for item names, and adds the shop
// and gacha clips to the library so later panels can make them by name.
Economy::Economy(EconomyContext context)
    : shopRecorder(context.save),
      save_(context.save),
      ui_(context.ui),
      device_(context.device),
      battle_(context.battle),
      _isE(context.isEnglish),
      collection_(context.collection) {
  links.store = this;
  addShopClips(ui_.library);
  addGachaClips(ui_.library);
  addGachaPanelClips(ui_.library);
}

// Rounds half up to whole gems: 500 yen gives 5, 150 gives 2, 149 gives 1, and anything under 50
// gives 0.
int Economy::gemPrice(int yen) { return static_cast<int>(std::floor(yen / 100.0 + 0.5)); }

// Checks the balance, asks for confirmation unless told to skip it, and hands over to
// callBackGemConfirm. A short balance ends here and callBack is never called.
void Economy::consumeGem(int yen, GemPaid callBack, const std::string& key, bool isSkipConfirm, bool isConsumeDelay) {
  const int price = gemPrice(yen);
  const int totalGem = save_.loadNumLocal("gem");
  const bool canPay = price <= totalGem;
  device_.analiticsEvent(std::string("consumeGem_") + (canPay ? "START" : "NG"), key, device_.getAnalitcsUID());
  if (!canPay) {
    showShortBalance(price - totalGem);
    return;
  }
  const std::string text = confirmationText(price, totalGem, key, yen);
  if (isSkipConfirm) {
    callBackGemConfirm(price, key, std::move(callBack), isConsumeDelay);
    return;
  }
  auto paid = std::make_shared<GemPaid>(std::move(callBack));
  ui_.dialogs.showDialog2("<font size='28'>" + text + "</font>", [this, price, key, paid, isConsumeDelay] {
    callBackGemConfirm(price, key, *paid, isConsumeDelay);
  });
}

// Shows the balance before and after, so 30 gems at a price of 5 read 30→25. The caller has
// already checked that the price is covered.
std::string Economy::confirmationText(int price, int totalGem, const std::string& key, int yen) {
  const bool isDrink = key == "item_drink";
  const std::string itemName =
      isDrink && yen == 500 ? (_isE ? "Super Drink x26" : "タボビタンDx26本") : links.store->getStoreItemName(key);
  const std::string p = std::to_string(price), total = std::to_string(totalGem),
                    after = std::to_string(totalGem - price);
  std::string text =
      _isE ? "Are you get <font color='#FFFF00'>" + itemName + "</font> from <font color='#FFFF00'>" + p +
                 "gem(s)</font>?<font size='30'>\n </font><font size='22'>Gem " + total + "→" + after + "</font>"
           : "<font color='#FFFF00'>タボー石" + p + "個</font>で<font color='#FFFF00'>" + itemName +
                 "</font>\nを購入しますか？<font size='30'>\n </font><font size='22'>タボー石 " + total + "→" + after +
                 "個</font>";
  if (isDrink) {
    const int d = save_.loadNumLocal("item_drink");
    // 500 yen is 5 gems and stands for the big pack: with 10 drinks held the line reads 10→36, and
    // at another price 10→15.
    const std::string d1 = std::to_string(d), d2 = std::to_string(d + (price == 5 ? kDrinksForFiveGems : kDrinksPerGem));
    text += _isE ? "<font size='30'>\n</font><font size='22'>SuperDrink " + d1 + "→" + d2 + "</font>"
                 : "<font size='30'>\n</font><font size='22'>タボビタン " + d1 + "→" + d2 + "本</font>";
  }
  return text;
}

void Economy::showShortBalance(int diff) {
  const std::string n = std::to_string(diff);
  ui_.dialogs.showDialog2(_isE ? "Gem is not enough.\n(" + n + "count)" : "タボー石が" + n + "個足りません。",
                          [this] { links.videos->showDialogRewardMovie(); }, {}, true,
                          _isE ? "Free gem" : "無料でGET", _isE ? "Back" : "もどる");
}

// Two orders of payment. With isConsumeDelay the callback receives the deduction and nothing is
// paid until it runs it; otherwise the callback gets an empty deduction and the gems go right
// after it returns.
void Economy::callBackGemConfirm(int price, const std::string& key, GemPaid callBack, bool isConsumeDelay) {
  // gem is the whole balance and gem2 the won part within it. With gem 10, gem2 3 and price 5, gem
  // becomes 5 and gem2 -2, which is set to 0, so the other 2 gems come from the pre-bet part.
  auto tConsume = [this, price, key] {
    save_.addLocal("gem", -price);
    if (save_.loadNumLocal("gem2") > 0) save_.addLocal("gem2", -price);
    if (save_.loadNumLocal("gem2") < 0) save_.saveLocal("gem2", 0);
    if (save_.loadNumLocal("gem") < 0) save_.saveLocal("gem", 0);
    save_.flushLocal();
    updateGemTxt();
    device_.analiticsEvent("consumeGemFinish", key, device_.getAnalitcsUID());
  };
  if (isConsumeDelay) {
    if (callBack) callBack(tConsume);
    return;
  }
  if (callBack) callBack(GemDeduction{});
  tConsume();
}

// Bare deduction: gem is not held at zero, nothing is flushed and the gem line is not refreshed,
// so the caller checks the balance first and does the rest.
void Economy::consumeGemOnly(int n) {
  save_.addLocal("gem", -n);
  save_.addLocal("gem2", -n);
  if (save_.loadNumLocal("gem2") < 0) save_.saveLocal("gem2", 0);
}

int Economy::gemBalance() { return save_.loadNumLocal("gem"); }

int Economy::getGemPre() const {
  const int pre = save_.loadNumLocal("gem") - save_.loadNumLocal("gem2");
  return pre < 0 ? 0 : pre;
}

void Economy::updateGemTxt() {
  if (!ui_._scrollGem_txt) return;
  // A stored value that is not a number shows as 0, and a fraction is rounded up, so 4.2 shows x5.
  const double balance = save_.loadLocal("gem").toNumber();
  ui_._scrollGem_txt->setText("x" + addComma(std::ceil(std::isnan(balance) ? 0 : balance), !_isE, _isE));
}

}  // namespace pikorin
