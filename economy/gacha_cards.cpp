// One card of the character draw: its roll picks the character (or, on a petit ticket, mostly a
// few enemies' coins), the copy and the coins are stored at once, and the card shows the copies,
// the power it brings and its marks.
#include <cmath>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"

namespace pikorin {

namespace {

constexpr double kPetitWinAt = 0.99;  // a petit ticket's second roll at or above this wins a character
constexpr int kCoinCardBurst = 5, kLastCardBurst = 45, kCardBurst = 18;

const char* plainStars(int rarity) { return rarity == 1 ? "★☆☆" : rarity == 2 ? "★★☆" : "★★★"; }

// The evolution row the count reached: 4 at a multiple of 77, down to 1 at a multiple of 5; 0
// when none (only a multiple of 5 shows an evolution at all).
int evolutionReached(int n) {
  if (n % _shinkaArray[1].count != 0) return 0;
  for (int k = 4; k >= 1; --k)
    if (n % _shinkaArray[static_cast<std::size_t>(k)].count == 0) return k;
  return 1;
}

}  // namespace

GachaCharaRecord Economy::getGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                                         const std::function<void()>& callBackConsume, bool isGacha12) {
  const bool isCoinCard = isPuchi && ui_.random.next() < kPetitWinAt;
  const int rarity = gachaRarity(rad);
  const GachaCharaList& list = rarity == 1 ? rare1Array : rarity == 2 ? rare2Array : rare3Array;
  GachaCharaRecord drawn;
  int n = 1;
  bool isDuplicate = false;
  if (isCoinCard) {
    drawn.name = _isE ? "3 enemy's coin" : "敵３体ぶんのコイン";
    drawn.frame = 1;
    drawn.baseRate = 1;
    drawn.rare = 1;
  } else {
    const auto& row = *ui_.RadArray(list);
    row->rare = rarity;
    save_.addLocal(row->key, 1);
    n = copies(*row);
    isDuplicate = n > 1;
    for (GachaResult& r : resultGachaCharaArray)
      if (r.key == row->key) r.resultCount = n;
    drawn = *row;
  }
  if (callBackConsume) callBackConsume();

  auto card = ui_.library.make(isCoinCard ? "MC_coin3" : "MC_card");
  const double power = (drawn.baseRate + getKyoukaRate(drawn, n) + getTotalSinkaRate(drawn, n)) * 100;
  setGachaText(card->child<TextField>("name_txt"), drawn.name);
  setGachaText(card->child<TextField>("star_txt"), plainStars(drawn.rare));
  const int evolution = evolutionReached(n);
  const bool e1 = evolution >= 1;
  if (!isCoinCard) {
    if (auto mark = card->child<Clip>("New")) {
      mark->visible = !isDuplicate || e1;
      mark->gotoAndStop(e1 ? 2 : 1);
    }
    if (auto count = card->child<TextField>("count_txt")) {
      const std::string colour = e1 ? "<font color='#FF8800'>" : "<font color='#88FFFF'>";
      const std::string text = std::string(isOne ? "" : "<font size='14'>") + (e1 ? "<font color='#FF8800'>" : "") +
                               colour + std::to_string(n) + "</font>/" + std::to_string(getGachaBunbo(n, e1)) +
                               (e1 ? "</font>" : "") + (_isE ? "" : "体目") + (_isE ? " Total charas " : " 全キャラの") +
                               "\n<font color='#FFFF00'>" + toFixed(power, 1) + "</font>%" + (_isE ? "Pow" : "の攻撃力") +
                               (isOne ? "" : "</font>");
      if (!isOne) count->vars.set("centreY", count->vars.get("centreY").toNumber() - 3);
      if (isGacha12) {
        count->scaleX = count->scaleY = 1.3;
        count->vars.set("centreY", count->vars.get("centreY").toNumber() - 10);
      }
      setGachaText(count, text);
    }
    if (auto bg = card->child<Clip>("Bg")) bg->gotoAndStop(drawn.rare);
    auto chara = collection_.getMC_chara_body();
    chara->gotoAndStop(drawn.frame);
    ui_.AD(card, chara, 0, 15, 0.5);
    setGachaKyaraFrame(chara, n);
    // The art sits under the texts and the mark.
    card->setChildIndex(chara.get(), 1);
  }

  double paid = 0;
  if (isCoinCard)
    paid = battle_.getAverageEnemyCoin(3);
  else if (isDuplicate)
    paid = coin1h;
  if (paid > 0) battle_.saveCoin(paid);
  // A single card flushes after its take; a batch's dealer flushes once after the take that
  // follows its cards, so the copies never reach the disk without what they cost.
  if (place.isLast && isOne) save_.flushLocal();

  DealtCard dealt{.clip = card, .place = place, .rare = rarity, .onGrown = {}};
  if (paid > 0) {
    const double x = place.x, y = place.y;
    const int burst = isCoinCard ? kCoinCardBurst : place.isLast ? kLastCardBurst : kCardBurst;
    std::string text;
    if (isCoinCard) {
      const std::string coins = numberToText(paid);
      text = "<font size='30' color='#FFFFFF'>" +
             (_isE ? "You get 3 enemy's coin!\n<font color='#FFFF00'>" + coins +
                         "</font>coin\nfrom puchi lottery ticket.\nRare lottery is not miss."
                   : "プチガチャ券で敵3匹分の\n<font color='#FFFF00'>" + coins +
                         "</font>コイン当選!\n<font size='19'>※レアガチャならキャラ確定</font>") +
             "</font>";
    } else {
      const std::string hour = addComma(coin1h, !_isE, _isE);
      const std::string p0 = numberToText(_shinkaArray[0].per);
      const ShinkaRow& row = _shinkaArray[static_cast<std::size_t>(evolution)];
      const char* titles[] = {"", "ｺﾞｰﾙﾄﾞ進化！", "ﾌﾟﾘｽﾞﾑ進化！", "ソード進化！", "エンブレム進化！"};
      if (_isE)
        text = "<font size='20' color='#FFFFFF'>Because exist chara,\nYou get 1hour <font color='#FFFF00'>" + hour +
               "</font>coin bonus!\n and<font color='#FFFF00'>Pow+" + p0 + "%</font>(base's %)" +
               (e1 ? "\n<font color='#FF8800'>" + numberToText(row.per) + "% Evolution\nBonus!</font>" : "") + "</font>";
      else
        text = "<font size='18'>既存キャラなので\n1時間分の<font color='#FFFF00'>" + hour +
               "</font>コイン\nおまけ＆ベースの<font color='#FFFF00'>" + p0 + "%強化</font>" +
               (e1 ? "\n＆<font color='#FF8800'>" + numberToText(row.count) + "枚目なので\n" + titles[evolution] + "</font>"
                   : "") +
               "</font></font>";
    }
    dealt.onGrown = [this, x, y, burst, text] {
      _rmFunctionArray.push_back(shopLinks.bursts->animeCoinFerver(burst));
      _rmFunctionArray.push_back(ui_.animeTxtY(text, x, y - 120, 0x330000, 6, -350, false));
    };
  }
  GachaResultLine result;
  result.prebGachaHoise = prebGachaHoise;
  result.resultArray = &resultGachaCharaArray;
  result.dialog = charaGacha;
  result.isGacha12 = isGacha12;
  popInCard(dealt, result);
  return drawn;
}

}  // namespace pikorin
