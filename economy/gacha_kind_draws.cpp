// The draws of the weapon, coin and evolution gachas along the draw road: the single and batch
// draws with their light rays, and each kind's card.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"

namespace pikorin {

namespace {

constexpr double kTwelveScale = 0.9;  // the coin and evolution kinds' twelve cards

// A rarity other than 1 or 2 falls through to three stars, so a weapon of rarity 4 shows the same
// row as one of rarity 3.
const char* plainStars(int rarity) { return rarity == 1 ? "★☆☆" : rarity == 2 ? "★★☆" : "★★★"; }

// The rarity is clamped to 1 to 6 before it becomes an index: 0 still yields one star and 8 yields
// six, so an odd value cannot read past the array.
const char* coinStars(int rarity) {
  static const char* const stars[] = {"★☆☆☆☆☆", "★★☆☆☆☆", "★★★☆☆☆", "★★★★☆☆", "★★★★★☆", "★★★★★★"};
  return stars[std::clamp(rarity, 1, 6) - 1];
}

// Builds the text floated over a coin card. Besides the amount, only the tail differs between the
// kinds: the caller passes it in both languages and isE picks one, the Japanese tail being set in
// a font size of its own.
std::string petitCoinText(bool isE, double coins, const char* tailEn, const char* tailJa) {
  const std::string c = numberToText(coins);
  return isE ? "You get 3 enemy's coin!\n<font color='#FFFF00'>" + c + "</font>coin\nfrom puchi lottery ticket.\n" + tailEn
             : "プチガチャ券で敵3匹分の\n<font color='#FFFF00'>" + c + "</font>コイン当選!\n<font size='19'>" + tailJa +
                   "</font>";
}

}  // namespace

// Runs a draw of len cards. While rect is set it returns at once, so take is not called and
// nothing is paid. The rolls are made before the animation because batchRayFrame picks the light's
// frame from them, and the same rolls are dealt as cards later: rolling again would let the rays
// announce another rarity than the cards show.
void Economy::startKindDraw(const KindDraw& kind, int len, bool isPuchi, std::function<void()> take) {
  if (rect) return;  // one draw at a time
  std::vector<double> rolls;
  for (int i = 0; i < len; ++i) rolls.push_back(ui_.random.next());
  const int frame = batchRayFrame(rolls, kind.rayFrame);
  if (kind.beforeAnimation) kind.beforeAnimation();
  const bool isOne = len == 1;
  startZinzya(
      kind.dialog,
      [this, kind, rolls, isOne, isPuchi, take] {
        const auto places = cardPlaces(static_cast<int>(rolls.size()));
        // A lone card gets take and hands it on with its own prize; a batch card gets an empty
        // function. Six cards thus mean six deals without payment, then one take and one flush
        // below.
        for (std::size_t i = 0; i < rolls.size(); ++i)
          kind.dealCard(places[i], rolls[i], isOne, isPuchi, isOne ? take : std::function<void()>{}, false);
        // A single card flushes after its own take; a batch once after the take that follows its
        // cards, so the prizes never reach the disk without what they cost.
        if (isOne) return;
        if (take) take();
        save_.flushLocal();
      },
      !isOne, frame, isPuchi);
  endStartGacha(isPuchi, len);
}

// The twelve-card draw leaves the rolls and the places to onGacha12 and supplies only this kind's
// parts. Its cards are dealt with an empty take, since the deduction goes to onGacha12 as a whole;
// handing it to the cards as well would charge more than once.
void Economy::startKindDraw12(const KindDraw& kind, GemDeduction take) {
  if (rect) return;
  if (kind.beforeAnimation) kind.beforeAnimation();
  onGacha12(
      kind.dialog, [this] { resetWeponGachaResult(); }, kind.rayFrame,
      [kind](const CardPlace& place, double roll) { kind.dealCard(place, roll, false, false, {}, true); },
      std::move(take));
}

// Binds the panel's buttons to the draws of one kind, keySuffix completing the purchase keys. The
// deduction that purchaseGacha hands back is not run here but travels on as take, so the cost is
// booked along with the cards.
void Economy::wireKindDraws(const std::shared_ptr<Clip>& body, const std::function<KindDraw()>& kind,
                            const std::string& keySuffix) {
  // The kind is read at the press: the panel it names may have been built anew since.
  auto draw = [this, kind](bool isPuchi, int len, std::function<void()> take) {
    startKindDraw(kind(), len, isPuchi, std::move(take));
  };
  // The amounts favour the larger draws: one card asks for 100, six for 500 instead of 600, twelve
  // for 1000 instead of 1200.
  ui_.Btn(body->getChildByName("BtnCancel"), [this, draw, keySuffix] {
    purchaseGacha("gacha1_" + keySuffix, 100, [draw](GemDeduction d) { draw(false, 1, d); });
  });
  ui_.Btn(body->getChildByName("BtnOK"), [this, draw, keySuffix] {
    purchaseGacha("gacha6_" + keySuffix, 500, [draw](GemDeduction d) { draw(false, 6, d); });
  });
  ui_.Btn(body->getChildByName("Btn12"), [this, kind, keySuffix] {
    purchaseGacha("gacha12_" + keySuffix, 1000, [this, kind](GemDeduction d) { startKindDraw12(kind(), d); });
  });
  // The ticket buttons share the draw lambda, whose isPuchi argument is theirs to set; the
  // purchases above deal with it false.
  wireTicketButtons(body, draw);
}

// --- weapon ---

Economy::KindDraw Economy::weponDraw() {
  KindDraw kind;
  kind.dialog = weponGacha;
  kind.rayFrame = [](double r) { return getWeponRareFrame(r); };
  // The total is stored before a card is dealt. The result line gets it as the old value beside
  // newBaseTapPow; read any later, it could already include the new copies.
  kind.beforeAnimation = [this] {
    resetWeponGachaResult();
    prebGachaHoise = getWeponTotal();
  };
  kind.dealCard = [this](const CardPlace& place, double roll, bool isOne, bool isPuchi,
                         const std::function<void()>& take, bool isGacha12) {
    getWeponGachaResult(place, roll, isOne, isPuchi, take, isGacha12);
  };
  return kind;
}

// Takes one prize and builds its card. An empty weapon in the answer means the coin prize, which
// has no record to read: the uses of drawn.weapon below stand behind isCoin, and the rarity
// becomes 1 for it.
void Economy::getWeponGachaResult(const CardPlace& place, double rad, bool isOne, bool isPuchi,
                                  const std::function<void()>& callBackConsume, bool isGacha12) {
  const WeaponCard drawn = takeWeponCard(rad, isPuchi, callBackConsume);
  const bool isCoin = !drawn.weapon;
  const int rare = isCoin ? 1 : drawn.weapon->rare;
  // The row holds the copies after the latest card, not the number drawn: if a batch brings the
  // 3rd and the 4th copy of one weapon, the later card overwrites 3 with 4.
  if (!isCoin)
    for (GachaResult& r : resultWeponArray)
      if (r.key == drawn.weapon->key) r.resultCount = drawn.copies;
  auto card = ui_.library.make(isCoin ? "MC_coin3" : "MC_card");
  setGachaText(card->child<TextField>("name_txt"),
               isCoin ? std::string(_isE ? "3 enemy's coin" : "敵３体ぶんのコイン") : drawn.weapon->name);
  setGachaText(card->child<TextField>("star_txt"), plainStars(std::min(rare, 3)));
  if (!isCoin) {
    const bool e = drawn.isSinka;
    if (auto mark = card->child<Clip>("New")) {
      // One mark serves two cases: frame 1 for a first copy, frame 2 for an evolution, which wins
      // if both hold. A plain further copy hides it.
      mark->visible = drawn.copies == 1 || e;
      mark->gotoAndStop(e ? 2 : 1);
    }
    if (auto count = card->child<TextField>("count_txt")) {
      // The font tags must balance in each variant. An evolution opens the orange twice: the first
      // close follows the copies, the second the denominator, so both are coloured. Otherwise one
      // blue tag closes after the copies and the denominator keeps the field's colour. A single
      // card leaves out the size 14 font around it all.
      std::string text = std::string(isOne ? "" : "<font size='14'>") +
                         (e ? "<font color='#FF8800'><font color='#FF8800'>" : "<font color='#88FFFF'>") +
                         std::to_string(drawn.copies) + "</font>/" + std::to_string(getGachaBunbo(drawn.copies, e)) +
                         (e ? "</font>" : "") + (_isE ? "" : "個目") + "\n" + (_isE ? " Base TapPOW " : " ベースタップ力") +
                         "<font color='#FFFF00'>" + numberToText(getWeponPow(*drawn.weapon)) + "</font>" +
                         (_isE ? "times" : "倍") + (isOne ? "" : "</font>");
      if (e) text += "\n<font size='15' color='#FFFF00'>" + std::string(_isE ? "Evolution!" : "進化!") + "</font>";
      if (isGacha12) count->scaleX = count->scaleY = 1.3;
      setGachaText(count, text);
    }
    if (auto bg = card->child<Clip>("Bg")) bg->gotoAndStop(rare);
    // Weapon frame 1 is the finger, which has a clip of its own instead of a frame in MC_chara. It
    // gets no gotoAndStop and stands at full size, where the others are halved.
    const bool isFinger = drawn.weapon->frame == 1;
    auto picture = ui_.library.make(isFinger ? "MC_WeponFinger" : "MC_chara");
    if (!isFinger) picture->gotoAndStop(drawn.weapon->frame);
    ui_.AD(card, picture, 0, 15, isFinger ? 1 : 0.5);
    // In a picture with a Body child the look is set on that child, so the weapon's frame chosen
    // above stays.
    setGachaKyaraFrame(picture, drawn.copies);
    // Index 1 leaves only the card's lowest child beneath the picture, so the children at higher
    // indices draw over it.
    card->setChildIndex(picture.get(), 1);
  }
  // A batch must not flush here, even on its last card: its take has yet to run in startKindDraw.
  if (place.isLast && isOne) save_.flushLocal();

  DealtCard dealt{.clip = card, .place = place, .rare = rare, .onGrown = {}};
  const double x = place.x, y = place.y, coins = drawn.coins;
  // The burst of a first copy is left out of _rmFunctionArray; those of coins and further copies
  // are entered for removal.
  const bool keepBurst = isCoin || drawn.copies > 1;
  const int burst = isCoin ? 5 : place.isLast ? 20 : 10;
  // Called once the card has grown, after this method has returned, so it captures copies of the
  // values and no reference to drawn or place.
  dealt.onGrown = [this, x, y, coins, isCoin, keepBurst, burst] {
    const ClipMaker powerUp = [this] { return ui_.library.make("MC_PowUP"); };
    auto remove = shopLinks.bursts->animeCoinFerver(burst, isCoin ? ClipMaker{} : powerUp, 0.8, 600, isCoin ? 0.6 : 1.7,
                                                    "SE_rensa");
    if (keepBurst) _rmFunctionArray.push_back(remove);
    if (isCoin)
      _rmFunctionArray.push_back(ui_.animeTxtY("<font size='30' color='#FFFFFF'>" +
                                                   petitCoinText(_isE, coins, "Rare lottery is not miss.",
                                                                 "※プチガチャ以外は武器確定") +
                                                   "</font>",
                                               x, y - 120, 0x330000, 6, -350, false));
  };
  GachaResultLine result;
  result.isWepon = true;
  result.prebGachaHoise = prebGachaHoise;
  // A function rather than a number, so the total is read when the line asks for it and not when
  // this card is dealt.
  result.newBaseTapPow = [this] { return static_cast<double>(getWeponTotal()); };
  result.resultArray = &resultWeponArray;
  result.dialog = weponGacha;
  result.isGacha12 = isGacha12;
  popInCard(dealt, result);
}

// --- coin ---

Economy::KindDraw Economy::coinDraw() {
  KindDraw kind;
  kind.dialog = coinGacha;
  kind.rayFrame = [](double r) { return getCoinRareFrame(r); };
  // The panel is taken down for the animation and comes back through the result's reopenPanel. The
  // coins held are noted here, before a prize can raise them.
  kind.beforeAnimation = [this] {
    initGachaDate();
    if (coinGacha) ui_.RM(coinGacha);
    _coinGachaStartCoin = save_.loadLocal("coin").toNumber();
    resetWeponGachaResult();
    prebGachaHoise = getWeponTotal();
  };
  kind.dealCard = [this](const CardPlace& place, double roll, bool isOne, bool isPuchi,
                         const std::function<void()>& take, bool isGacha12) {
    getCoinGachaResult(place, roll, isOne, isPuchi, take, isGacha12);
  };
  return kind;
}

void Economy::getCoinGachaResult(const CardPlace& at, double rad, bool isOne, bool isPuchi,
                                 const std::function<void()>& callBackConsume, bool isGacha12) {
  // The place arrives as a const reference, so a copy takes the scale of the twelve-card layout.
  CardPlace place = at;
  if (isGacha12) place.scale = kTwelveScale;
  const CoinCard drawn = takeCoinCard(rad, isPuchi, callBackConsume);
  const bool isCoin = !drawn.prize;
  const int rare = isCoin ? 1 : drawn.prize->rarity;
  auto card = ui_.library.make(isCoin ? "MC_coin3" : "MC_card");
  // MC_card is shared with the weapons. Coin prizes have no copies to count, so its mark and count
  // are hidden.
  if (auto mark = card->getChildByName("New")) mark->visible = false;
  if (auto count = card->getChildByName("count_txt")) count->visible = false;
  if (auto name = card->child<TextField>("name_txt")) {
    // The shift is relative to the stored centre, so it may run only once per card; repeating it
    // would raise the name by another 25.
    name->vars.set("centreY", name->vars.get("centreY").toNumber() - 25);
    name->scaleX = name->scaleY = 0.62;  // the prize names run longer than a card is wide
    setGachaText(name, "<font color='#FFFFFF'>" +
                           (isCoin ? std::string(_isE ? "3 enemy's coin" : "敵３体ぶんのコイン")
                                   : std::string(_isE ? drawn.prize->nameEn : drawn.prize->nameJa)) +
                           "</font>");
  }
  setGachaText(card->child<TextField>("star_txt"), coinStars(rare));
  if (!isCoin) {
    // The background comes from the prize's own bgFrame, not from its rarity as on the weapon
    // cards.
    if (auto bg = card->child<Clip>("Bg")) bg->gotoAndStop(drawn.prize->bgFrame);
    auto prize = ui_.library.make("MC_coin_item");
    ui_.AD(card, prize, 0, 15, 0.5);
    card->setChildIndex(prize.get(), 1);
  }
  if (place.isLast && isOne) save_.flushLocal();

  DealtCard dealt{.clip = card, .place = place, .rare = rare, .onGrown = {}};
  const double x = place.x, y = place.y, coins = drawn.coins;
  // A bonus of 0 drops its line from the text; a bonus of 20 puts "+20%" above the amount.
  const int bonus = drawn.bonusPercent, burst = isCoin ? 5 : place.isLast ? 50 : 10;
  dealt.onGrown = [this, x, y, coins, bonus, isCoin, burst] {
    _rmFunctionArray.push_back(shopLinks.bursts->animeCoinFerver(burst, {}, 0.8, 600, isCoin ? 0.6 : 1));
    std::string text;
    if (isCoin)
      text = petitCoinText(_isE, coins, "gem's lottery is not miss.", "※タボー石なら当選確定");
    else
      text = (bonus > 0 ? "<font color='#FF8800'>+" + std::to_string(bonus) + "%</font>\n" : std::string()) +
             "<font color='#FFFF00'>+" + addComma(coins, !_isE, _isE) + (_isE ? "coin" : "コイン") + "</font>";
    _rmFunctionArray.push_back(ui_.animeTxtY(text, x, y - 120, 0x330000, 6, -350, false));
  };
  GachaResultLine result;
  result.prebGachaHoise = prebGachaHoise;
  result.resultArray = &resultWeponArray;
  result.dialog = coinGacha;
  result.isGacha12 = isGacha12;
  result.coin = _coinGachaRewardCoin;
  result.reopenPanel = [this] { showCoinGacha(true); };
  // The sum is cleared only after the last card's result has copied it, so that card still reports
  // it and the next draw starts from 0.
  if (place.isLast) _coinGachaRewardCoin = 0;
  popInCard(dealt, result);
}

// --- evolution ---

Economy::KindDraw Economy::evoDraw() {
  KindDraw kind;
  kind.dialog = evoGacha;
  kind.rayFrame = [](double r) { return getCoinRareFrame(r); };
  kind.beforeAnimation = [this] {
    if (evoGacha) ui_.RM(evoGacha);
    resetWeponGachaResult();
    prebGachaHoise = getWeponTotal();
  };
  kind.dealCard = [this](const CardPlace& place, double roll, bool isOne, bool isPuchi,
                         const std::function<void()>& take, bool isGacha12) {
    getEvoGachaResult(place, roll, isOne, isPuchi, take, isGacha12);
  };
  return kind;
}

void Economy::getEvoGachaResult(const CardPlace& at, double rad, bool isOne, bool isPuchi,
                                const std::function<void()>& callBackConsume, bool isGacha12) {
  CardPlace place = at;
  if (isGacha12) place.scale = kTwelveScale;
  const EvoCard drawn = takeEvoCard(rad, isPuchi, callBackConsume);
  // The level is read after takeEvoCard has run, and the evolved text names the character found
  // here. The lookup may come back empty: the card then has no picture and the name stays blank.
  const CharaRef chara = getEvoChara(getEvoLv());
  auto card = ui_.library.make(drawn.isCoin ? "MC_coin3" : "MC_card");
  if (auto count = card->getChildByName("count_txt")) count->visible = false;
  if (auto mark = card->child<Clip>("New")) {
    mark->gotoAndStop(2);
    mark->visible = drawn.isEvolved;
  }
  const std::string name =
      drawn.isCoin ? std::string(_isE ? "3 enemy's coin" : "敵３体ぶんのコイン") : std::to_string(drawn.growth) + "%";
  setGachaText(card->child<TextField>("name_txt"),
               "<font color='#000000'>+" + name + "UP " +
                   (drawn.isEvolved ? std::string(_isE ? "<font color='#FF0000'>Evolutuion!</font>"
                                                       : "<font color='#FF0000'>進化！</font>")
                                    : std::string(_isE ? "Growth" : "成長")) +
                   "</font>");
  setGachaText(card->child<TextField>("star_txt"), plainStars(drawn.rarity));
  if (!drawn.isCoin) {
    if (auto bg = card->child<Clip>("Bg")) bg->gotoAndStop(drawn.rarity);
    if (chara) {
      auto art = ui_.library.make("MC_chara");
      art->gotoAndStop(chara->frame);
      ui_.AD(card, art, 0, 15, 0.55);
      const Box box = art->contentBounds(false);
      // Centres the art on y 15 whatever its origin. With bounds from -100 to 20 the middle is
      // -40; at scale 0.55 that is -22, so y becomes 37 and the middle lands on 15.
      art->y = 15 - (box.top() + box.bottom()) / 2 * art->scaleY;
      // Art wider than the background less 12 is shrunk to that width: on a background of 100, art
      // 110 wide at scale 0.55 goes to 0.55 * 88 / 110 = 0.44.
      if (auto bg = card->getChildByName("Bg"); bg && art->width() > bg->width() - 12)
        art->scaleX = art->scaleY = art->scaleX * (bg->width() - 12) / art->width();
      card->setChildIndex(art.get(), 1);
    }
  }
  if (place.isLast && isOne) save_.flushLocal();

  DealtCard dealt{.clip = card, .place = place, .rare = drawn.rarity, .onGrown = {}};
  const double x = place.x, y = place.y, coins = drawn.coins;
  const bool isCoin = drawn.isCoin, isEvolved = drawn.isEvolved;
  const int growth = drawn.growth;
  const std::string charaName = chara ? chara->name : "";
  // An evolved card calls out as it starts to grow.
  if (isEvolved) ui_.delayedCall(place.delay, [this] { ui_.sound.SndSE("SE_animal"); });
  dealt.onGrown = [this, x, y, coins, isCoin, isEvolved, growth, charaName] {
    std::string text;
    if (isCoin) {
      _rmFunctionArray.push_back(shopLinks.bursts->animeCoinFerver(5, {}, 0.8, 600, 0.6));
      text = petitCoinText(_isE, coins, "gem's lottery is not miss.", "※タボー石なら当選確定");
    } else {
      text = "<font size='22'><font color='#FFFF00'>＋" + std::to_string(growth) + (_isE ? "%Growth！" : "%成長！") +
             "</font>";
      if (isEvolved)
        text += std::string("\n") + (_isE ? "Evolved\n" : "") + "<font color='#FF8800'>" + charaName + "</font>\n" +
                (_isE ? "" : "に進化しました！");
    }
    _rmFunctionArray.push_back(ui_.animeTxtY(text, x, y - 120, 0x000000, 6, -350, false));
  };
  GachaResultLine result;
  result.prebGachaHoise = prebGachaHoise;
  result.resultArray = &resultWeponArray;
  result.dialog = evoGacha;
  result.isGacha12 = isGacha12;
  result.isEvo = true;
  // The party's frame is refreshed along with the panel, since the draw may have changed the
  // character's form.
  result.reopenPanel = [this] {
    showEvoGacha(true);
    battle_.setPartyCharaFrame();
  };
  popInCard(dealt, result);
}

}  // namespace pikorin
