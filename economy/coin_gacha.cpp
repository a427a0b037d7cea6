// The coin gacha: hours of coins by lottery, once a day. A visit may draw again and again, each
// prize card paying 10 % more than the one before; the first draw of a visit uses up the day.
#include <cmath>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/text/date_format.h"
#include "core/text/number_format.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_panel_art.h"

namespace pikorin {

namespace {

// Indexed directly by CoinPrize::place, which runs from 1 to 6, so the first slot only pads the
// array.
const char* const kPlacesEn[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};

}  // namespace

int Economy::getCoinRareFrame(double r) { return rules::coinRareFrame(r); }

// The count grows with prize cards alone, so the day is written again on each call until the visit
// has its first one. After that this method leaves the stored day as it is, even when a chain runs
// past midnight.
void Economy::initGachaDate() {
  if (_coinGachaDoubleCount == 0) save_.saveLocal("coinGachaDate", getSimpleDate(ui_.clock.deviceMs()));
}

void Economy::showCoinGacha(bool isReverse) {
  device_.analiticsPage("GachaCoin");
  ui_.sound.startBGM("BGM_gacha", "BGM_gacha");
  // takeCoinCard adds onto this sum, so it has to start from zero each time the panel opens.
  _coinGachaRewardCoin = 0;
  if (!isReverse) ui_.sound.SndSE("SE_gousei_start");
  battle_._p->visible = false;
  battle_._tab->visible = false;
  // After a draw the panel it took away comes back with everything written anew.
  if (coinGacha && !coinGacha->parent()) {
    _isGacya = true;
    // The panel kept from before the draw still has its buttons wired, so only its texts are
    // refreshed below. Wiring is done on a newly built panel alone.
    ui_.AD(ui_.rootMc, coinGacha, Toolkit::W2, Toolkit::H2);
  } else {
    // A panel still on screen is taken off first, so opening again does not stack two of them.
    if (coinGacha) ui_.RM(coinGacha);
    coinGacha = openGachaPanel(static_cast<int>(GachaLayout::Coin));
    auto body = coinGacha->child<Clip>("Body");
    wireKindDraws(body, [this] { return coinDraw(); }, "coin");
    ui_.Btn(coinGacha->getChildByName("BtnClose"), [this] { onCoinClose2(); }, true);
  }
  auto body = coinGacha->child<Clip>("Body");
  updateCoinGachaTxt(body);
  if (auto shinka = body->getChildByName("BtnShinka")) shinka->visible = false;
  // This call decides by the ticket stock which ticket buttons show. setGacyaBtnTexts then writes
  // the same buttons' labels over again, so a change of their wording has to be made in both.
  updateFreeGachaBtnTxt(coinGacha);
  setGacyaBtnTexts(body, "コイン");
  ui_.updateHD();
}

void Economy::updateCoinGachaTxt(const std::shared_ptr<Clip>& body) {
  auto inner = body->child<Clip>("Body");
  const std::string coins = addComma(save_.loadLocal("coin"), !_isE, _isE);
  inner->child<TextField>("title_txt")->setHtmlText(
                        _isE ? "Coin Lottery★<font size='20'>\n\nNow coin <font color='#FFFF00'>" + coins +
                                   "</font>coin</font>"
                             : "コインガチャ★<font size='20'>\n\n現在のコイン：<font color='#FFFF00'>" + coins +
                                   "</font>コイン</font>");
  std::string list;
  // The figure is the bonus of the next prize card: after three prize cards the line reads +30%.
  if (_coinGachaDoubleCount > 0)
    list += std::string(_isE ? "Now bonus " : "現在のボーナス") + "<font size='50'><font color='#FF8800'>+" +
            std::to_string(rules::chainBonusPercent(_coinGachaDoubleCount)) + "%</font></font>\n";
  const auto& prizes = rules::coinPrizes();
  // The table runs from the 6th prize to the 1st, so it is walked backwards to list the rarest
  // first.
  for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) {
    const std::string hours = numberToText(it->hours), wins = std::to_string(save_.loadNumLocal(it->winKey));
    if (_isE)
      list += std::string(kPlacesEn[it->place]) + " prize：<font color='#FFFF00'>" + hours + "</font>hours coin(" +
              it->chance + "%)… x" + wins + "\n";
    else
      list += std::to_string(it->place) + "等：<font color='#FFFF00'>" + hours + "</font>時間分のコイン(" + it->chance +
              "%)…" + wins + "回\n";
  }
  list += "\n";
  list += _isE ? "<font size='23'>※Lottery is once per day. However continuous lottery is possible.\n※Bonus coins will "
                 "increase by 10 % if you play continuous lottery.(Other than Puchi Lottery)"
               : "<font size='23'><font color='#FFFF00'>※1日1回ガチャれます</font>（連続ガチャは可能です）\n<font "
                 "color='#FFFF00'>※連続で回すと10％ずつボーナスコイン</font>が増えます\n（プチガチャ以外。終わるとリセットされます）";
  inner->child<TextField>("info_txt")->setHtmlText(list);
  inner->child<TextField>("info2_txt")->setHtmlText("");
}

void Economy::onCoinClose2() {
  const auto onClose = [this] { closeGachaPanel(coinGacha); };
  // A petit coin card raises this count too, so after any card the player is asked before leaving.
  if (_coinGachaCount == 0) {
    onClose();
    return;
  }
  ui_.dialogs.showDialog2(_isE ? "Are you sure end today's coin lottery?"
                               : "本日のコインガチャを終了しますか？\n\n<font "
                                 "size='18'>※本日のコインガチャは明日まで出来なくなります<br>※ボーナスもリセットされます。</font>",
                          onClose, {}, true, {}, _isE ? "Later" : "あとで", 1, false);
}

// Stores the card's win before callBackConsume takes the payment, so that callback runs on a save
// that already holds the prize. The returned prize points into the static table of coinPrizes and
// stays valid; it is null for a petit coin card.
Economy::CoinCard Economy::takeCoinCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume) {
  CoinCard card;
  ++_coinGachaCount;
  // The second random number is drawn for petit cards only. The one petit card in a hundred that
  // gets past it is decided by rad, at the same chances as a paid card.
  const bool isCoin = isPuchi && ui_.random.next() < 0.99;
  if (isCoin) {
    card.coins = battle_.getAverageEnemyCoin(3);
    battle_.saveCoin(card.coins);
  } else {
    card.prize = &rules::coinPrize(rad);
    save_.addLocal(card.prize->winKey, 1);
    // The bonus and the coins are worked out before the chain count goes up, so the first prize
    // card of a visit carries 0% and the second 10%.
    card.bonusPercent = rules::chainBonusPercent(_coinGachaDoubleCount);
    card.coins = rules::chainedCoins(battle_.getHourCoin(card.prize->hours), _coinGachaDoubleCount);
    ++_coinGachaDoubleCount;
    save_.addLocal("coin", card.coins);
  }
  _coinGachaRewardCoin += card.coins;
  if (callBackConsume) callBackConsume();
  return card;
}

}  // namespace pikorin
