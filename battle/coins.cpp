// Coins: the balance in the save, the counter on the battle screen and the coin line of an open
// list, the pool of coin clips that fly to the counter, and the formulas rewards are priced by.
#include <cmath>

#include "battle/battle.h"
#include "battle/stage_rules.h"
#include "core/local_save.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {
constexpr std::size_t kCoinArrayLen = 64;
}  // namespace

void Battle::initCoinCache() {
  _coinArray.clear();
  for (std::size_t k = 0; k < kCoinArrayLen; ++k) {
    auto coin = ui_.library.make("MC_coin3");
    ui_.cache(coin);
    _coinArray.push_back(coin);
  }
  _coinArrayIndex = 0;
}

std::shared_ptr<Clip> Battle::getCoinCache() {
  // The first hand-out is the second clip; after 64 a clip comes round again, flying or not.
  if (++_coinArrayIndex >= _coinArray.size()) _coinArrayIndex = 0;
  return _coinArray[_coinArrayIndex];
}

void Battle::addCoinMc(int i, double resultCoin, double d1, double sx, double sy, double w, double h, double t,
                       const std::shared_ptr<Container>& p0) {
  const std::shared_ptr<Container> parent = p0 ? p0 : _p;
  const std::shared_ptr<Clip> coin = getCoinCache();
  ui_.RT(coin);  // a clip still flying is taken over: its old landing and arrival never come
  ui_.AD(parent, coin, sx, sy, 0.2);
  const double d = d1 + 0.03 * i;
  const int stamp = _coinUpdateCount;
  ui_.T(coin, {{"d", d}, {"comp", TweenCall([this] {
                 if (_isGameHD) sound_.SndSE("SE_coin2");
               })}});
  std::weak_ptr<Clip> weak = coin;
  auto arrive = [this, stamp, resultCoin] {
    auto icon = _p->getChildByName("IconCoin");
    if (icon) {
      ui_.HD(icon);
      ui_.Poyon(icon, 1.5, 1);
    }
    if (_isGameHD) sound_.sndSE_coin();
    // A purchase since this coin started has written the true balance already.
    if (_coinUpdateCount == stamp) updateCoinTxt(resultCoin);
  };
  auto landed = [this, weak, i, parent, arrive] {
    auto clip = weak.lock();
    if (!clip) return;
    ui_.Tonton(clip);
    auto icon = _p->getChildByName("IconCoin");
    const double toX = icon ? ui_.getRootX(icon) - ui_.getRootX(parent) : 0;
    const double toY = icon ? ui_.getRootY(icon) - ui_.getRootY(parent) : 0;
    ui_.TR(clip, {{"d", 1 + 0.08 * i},
                  {"t", 1},
                  {"tr", easeOutExpo},
                  {"x", toX},
                  {"y", toY},
                  {"sx", 0.4},
                  {"sy", 0.4},
                  {"be", Value::record({{"x", Rad3(-300, 300)}})},
                  {"comp", TweenCall(arrive)}});
  };
  ui_.TV(coin, {{"d", d},
                {"t", t},
                {"tr", easeOutInQuad},
                {"x", sx + Rad3(-w, w)},
                {"y", 110},
                {"sx", 0.6},
                {"sy", 0.6},
                {"be", Value::record({{"y", sy - h}})},
                {"comp", TweenCall(landed)}});
}

double Battle::saveCoin(double amount) {
  const double balance = save_.addLocal("coin", amount);
  updateScrollCoin(balance);
  return balance;
}

void Battle::updateScrollCoin(double amount) {
  if (!ui_._scrollCoin_txt) return;
  ui_._scrollCoin_txt->setHtmlText(
      scrollCoinLine(amount, ui_._isWazaUI, ui_._isWazaUI ? 0 : getTotalFriendPow(), _isEnglish));
  if (ui_._updateScroll) ui_._updateScroll();
}

void Battle::updateCoinTxt(double amount) {
  auto txt = text("coin_txt");
  auto icon = _p->getChildByName("IconCoin");
  if (!txt) return;
  const double coins = std::isnan(amount) ? save_.loadLocal("coin").toNumber() : amount;
  txt->setText(addComma(std::ceil(std::isnan(coins) ? 0 : coins), true, _isEnglish));
  // The text is centred on the icon's place, the icon just left of it.
  txt->x = -txt->width() / 2 + (icon ? icon->width() / 2 : 0);
  if (icon) icon->x = txt->x - 20;
}

double Battle::getNowEnemyGold(int stage) const {
  return rules::getNowEnemyGold({_stageNo, save_.loadLocal("isSiren").truthy(), _orgStageEnemyGold}, stage);
}

double Battle::getAverageEnemyCoin(double n) const { return rules::getAverageEnemyCoin(_stageNo, n); }

double Battle::getHourCoin(double hours) const { return rules::getHourCoin(_stageNo, hours); }

}  // namespace pikorin
