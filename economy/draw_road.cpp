// The draw road: the animation with its shrine and SKIP, the cards popping in one after another,
// the result line with its OK, and the clearing that brings the kind's panel back.
#include "economy/draw_road.h"

#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/sound/game_sound.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/display/shape.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "economy/economy.h"

namespace pikorin {

namespace {

// The frame of the shared character body clip that startZinzya shows as the shrine.
constexpr int kShrineFrame = 256;
constexpr double kShrineDisc = 110;
constexpr double kResultAfter = 1.0;  // after the last card starts to grow
constexpr double kFlashAfter = 0.8;   // a rare card flashes, counted from the deal
constexpr double kSkipY = 860;
constexpr double kResultY = 110;
constexpr double kOkY = 880;

// The sway of the shrine: ever smaller swings either side of the middle.
const double kSway[] = {250, -200, 150, -100, 50, -25};

}  // namespace

// Counts from 2 to 6 share the two-row layout and larger ones the four-column layout; a count of 0
// gives an empty list. In a twelve, card index 5 falls in column 1 of row 1, at x 240 and y 463,
// after 5.8 s. In a six, index 4 lands at x 320 and y 628 after 4.7 s.
std::vector<CardPlace> cardPlaces(int count, double twelveScale) {
  std::vector<CardPlace> places;
  if (count == 1) return {CardPlace{.delay = 0.5, .x = 320, .y = 480, .scale = 2, .isLast = true}};
  const bool isTwelve = count > 6;
  for (int i = 0; i < count; ++i) {
    CardPlace p{.delay = 0.3 + 1.1 * i, .isLast = i == count - 1};
    if (isTwelve) {
      constexpr double kColumns[] = {-240, -80, 80, 240};
      p.x = 320 + kColumns[i % 4];
      p.y = 480 - 217 + 200 * (i / 4);
      p.scale = twelveScale;
    } else {
      p.x = 320 + 215 * (i % 3) - 215;
      p.y = i < 3 ? 480 - 124 : 480 + 148;
      p.scale = 1.15;
    }
    places.push_back(p);
  }
  return places;
}

// Entries are appended without emptying the list first; compGacha empties it when the result
// shows, if the result line points to it. Both counts start at the copies now stored, and the
// rarity comes from the position of the row in the argument, not from the record.
void Economy::resetGachaResult(std::vector<GachaResult>& list, const std::vector<const GachaCharaList*>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const auto& o : *rows[r]) {
      const int n = save_.loadNumLocal(o->key);
      list.push_back({o->key, o->name, n, n, static_cast<int>(r) + 1, 5});
    }
}

void Economy::resetGachaResult(std::vector<GachaResult>& list, const std::vector<const WeaponList*>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const auto& w : *rows[r]) {
      const int n = save_.loadNumLocal(w->key);
      list.push_back({w->key, _isE ? w->en : w->name, n, n, static_cast<int>(r) + 1, 5});
    }
}

void Economy::resetCharaGachaResult() {
  resetGachaResult(resultGachaCharaArray, {&rare1Array, &rare2Array, &rare3Array});
}

// The four lists live only until this method returns. That is enough, since each entry holds its
// own strings and the row pointers are not kept.
void Economy::resetWeponGachaResult() {
  const WeaponList w1 = makeWeaponList(1), w2 = makeWeaponList(2), w3 = makeWeaponList(3), w4 = makeWeaponList(4);
  resetGachaResult(resultWeponArray, {&w1, &w2, &w3, &w4});
}

// The rays come up before any card is dealt, so they announce the best card of the batch: frames
// 1, 1 and 3 give 3. Starting at 1 also covers an empty list of rolls.
int Economy::batchRayFrame(const std::vector<double>& rolls, const RayFrameRule& rayFrame) {
  int frame = 1;
  for (double r : rolls) frame = std::max(frame, rayFrame(r));
  return frame;
}

// Runs on tween time: the shrine waits 0.3 s, grows for 0.7 s, rests for 1 s, then sways and has
// shrunk away 2.4 s later. These add up to the 4.4 s before callBack deals the cards, so a change
// to one of them moves the deal. The backdrop stored in rect marks the draw as running until
// clearGacha drops it.
void Economy::startZinzya(const std::shared_ptr<Clip>& dialog, std::function<void()> callBack, bool isGacha6,
                          int frame_gokou, bool /*isPuchi*/, bool isGacha12, bool /*isMugen*/) {
  _isGacya = true;
  // The member is emptied before the old function runs, so it cannot be called a second time.
  if (ui_._disposeScroll) std::exchange(ui_._disposeScroll, nullptr)();
  coin1h = battle_.getHourCoin(1);
  battle_._tab->visible = false;
  ui_.sound.startBGM("BGM_gacha", "BGM_gacha");
  ui_.sound.SndSE("SE_exp_tame", 50, 0.7);

  // Nothing beneath the opaque backdrop shows: it is not drawn while the draw runs.
  for (const auto& below : ui_.rootMc->children())
    if (below->visible) {
      // Only what was visible is noted, so clearGacha does not reveal things that were hidden
      // before the draw. The loop has to run before the backdrop, rays and shrine are added, as
      // they are children of the same root and would be hidden too.
      below->visible = false;
      hiddenBelow_.push_back(below);
    }
  // The backdrop takes every press, so nothing beneath answers until the result's OK.
  rect = ui_.Rect(ui_.rootMc, 0, 0, Toolkit::W, Toolkit::H, 1, 0x000000);
  rect->name = "GachaBackdrop";
  rect->mouseEnabled = true;
  endGokou = ui_.showGokou(ui_.rootMc, Toolkit::W2, Toolkit::H2, frame_gokou);

  // The shrine's art is ink on paper: it stands on a disc of light amid the rays.
  auto shrine = std::make_shared<Clip>();
  auto disc = std::make_shared<Shape>();
  disc->beginFill(0xFFF6DC, 0.95);
  disc->drawCircle(0, 0, kShrineDisc);
  shrine->addChild(disc);
  auto art = collection_.getMC_chara_body();
  art->gotoAndStop(kShrineFrame);
  shrine->addChild(art);
  ui_.BtnOff(shrine);
  ui_.AD(ui_.rootMc, shrine, Toolkit::W2, Toolkit::H2, 0, std::nullopt, true);
  shrine->scaleX = shrine->scaleY = 0;

  // The speed and the real time together have to cover the rest of the draw. A twelve starts its
  // last card at 4.4 + 12.4 = 16.8 tween seconds, within the 18 that 1000 ms at speed 18 run
  // through. A single card starts at 4.9, within the 5 of 500 ms at speed 10.
  const double speed = isGacha12 ? 18 : 10;
  const double skipMs = isGacha6 ? 1000 : 500;
  auto showSkip = [this, dialog, speed, skipMs] {
    btn_skip = ui_.library.make("MC_BtnOKLarge");
    ui_.AD(ui_.rootMc, btn_skip, Toolkit::W2, kSkipY, 0.5, std::nullopt, true);
    Dialogs::CenteringTxt(btn_skip->child<TextField>("_txt"), "SKIP");
    // The handler belongs to the button itself; holding the button strongly in it would keep the
    // two alive through each other.
    std::weak_ptr<Clip> weak = btn_skip;
    ui_.Btn(btn_skip, [this, weak, speed, skipMs] {
      if (auto b = weak.lock()) ui_.RM(b);
      // The member is cleared only if it still names this button. popInCard then finds it empty
      // and does not remove the button again.
      if (btn_skip == weak.lock()) btn_skip.reset();
      ui_.tweens.setTimeScale(speed);
      // Real time: the speed-up ends even while the tweens stand still.
      ui_.startTimer(skipMs, [this] { ui_.tweens.setTimeScale(1); });
    });
  };
  // The tween callbacks hold the shrine weakly, so if it is gone when shrink is due, the step ends
  // there without dealing.
  std::weak_ptr<Clip> weakShrine = shrine;
  auto shrink = [this, weakShrine, callBack] {
    auto s = weakShrine.lock();
    if (!s) return;
    if (auto zinzya = ui_.sound.SndSE("SE_zinzya", 150, 2.5))
      ui_.delayedCall(2.2, [channel = *zinzya] { channel.stop(); });
    Value sway = Value::list();
    for (double dx : kSway) sway.asList().push_back(Value::record({{"x", Toolkit::W2 + dx}}));
    // The sway lasts until 1.8 s and the shrinking starts at 1.7 s, so the two overlap for a tenth
    // of a second.
    ui_.T(s, {{"d", 0.3}, {"t", 1.5}, {"x", Toolkit::W2}, {"be", sway}, {"tr", easeOutQuad}});
    ui_.T(s, {{"d", 1.7}, {"t", 0.7}, {"s", 0}, {"tr", easeInBack}, {"comp", TweenCall([this, weakShrine, callBack] {
                 // The cards are dealt before the shrine is taken off. The test is needed because
                 // calling an empty std::function throws.
                 if (callBack) callBack();
                 if (auto gone = weakShrine.lock()) ui_.RM(gone);
               })}});
  };
  ui_.T(shrine, {{"d", 0.3},
                 {"t", 0.7},
                 {"s", 1},
                 {"tr", easeOutBack},
                 {"st", TweenCall(showSkip)},
                 {"comp", TweenCall([this, shrink] { ui_.delayedCall(1.0, shrink); })}});
}

// The count appears only in the petit ticket's notice, while the coin display is refreshed for
// every kind of draw.
void Economy::endStartGacha(bool isPuchi, int count) {
  if (isPuchi) {
    const std::string n = std::to_string(count);
    ui_.animeTxtY(_isE ? "Puchi Lottery is\n1/100 rate\nUse " + n + " chicket(s)"
                       : "プチガチャなので\n当選率1/100\n" + n + "枚抽選中",
                  Toolkit::W2, Toolkit::H2 - 80, 0x330000, 3, -200, true);
  }
  battle_.updateCoinTxt();
}

// Exactly one card of a draw must carry isLast. It is the one that takes SKIP away and calls
// compGacha; without it no OK would come and the backdrop would stay up, and with two of them the
// result would be built twice.
void Economy::popInCard(const DealtCard& card, const GachaResultLine& result) {
  const auto& clip = card.clip;
  ui_.AD(ui_.rootMc, clip, card.place.x, card.place.y, 0, std::nullopt, true);
  clip->scaleX = clip->scaleY = 0;
  // Keeping the clip here lets clearGacha find and remove every card of the draw.
  _tempArray.push_back(clip);
  const int rare = card.rare;
  const bool isLast = card.place.isLast;
  // This runs when the card's own delay is over, not at the deal, so the sounds and the shake of a
  // batch follow one another with the cards. Rarity 3 gets the shake and both extra sounds, rarity
  // 2 only the second.
  auto onStart = [this, rare, isLast, result] {
    if (rare >= 3) {
      ui_.Shake(ui_.rootMc);
      ui_.sound.SndSE("SE_bom_big");
    }
    if (rare >= 2) ui_.sound.SndSE("SE_1up");
    if (isLast) {
      if (btn_skip) ui_.RM(std::exchange(btn_skip, nullptr));
      // Growth takes 0.6 s, so the result appears 0.4 s after the last card has reached its size.
      // The result line is copied into the callback because the caller's object may be gone by
      // then.
      ui_.delayedCall(kResultAfter, [this, result] { compGacha(result); });
    }
    ui_.sound.SndSE("SE_syarara");
    ui_.sound.SndSE("SE_heart");
  };
  const double s = card.place.scale;
  // The card ends at its place's scale s, with the growth drawn towards 2.5 times that on the way:
  // a single card at scale 2 is steered by 5.
  ui_.T(clip, {{"d", card.place.delay},
               {"t", 0.6},
               {"s", s},
               {"be", Value::record({{"s", 2.5 * s}})},
               {"tr", easeOutBack},
               {"st", TweenCall(onStart)},
               {"comp", TweenCall(card.onGrown ? card.onGrown : [] {})}});
  if (rare >= 2) {
    std::weak_ptr<Clip> weak = clip;
    ui_.delayedCall(kFlashAfter, [this, weak] {
      if (auto c = weak.lock()) ui_.Flash(c, 2, 0.2);
    });
  }
}

// The tests go in order: evolution first, then any coins won, then weapon, and the character line
// for the rest. A result with coins therefore shows the coin line even if isWepon is set. Each
// line sets a figure from before the draw against the present one, except the evolution line,
// which shows only the present growth.
void Economy::compGacha(const GachaResultLine& result) {
  std::string line;
  if (result.isEvo) {
    // Held as a double so that the division below keeps its fraction until floor: a growth of 250
    // gives 2.5, then 2, and shows as level 3.
    const double evoLv = getEvoLv();
    line = "<font size='40'>" + std::string(_isE ? "Total growth" : "合計成長率") + "：<font color='#FFFF00'>" +
           addComma(evoLv, !_isE, _isE) + "</font>%</font>\n<font size='40'>" + (_isE ? "Evo " : "進化") +
           "Lv<font color='#FFFF00'>" + addComma(std::floor(evoLv / 100) + 1, !_isE, _isE) + "</font></font>";
  } else if (result.coin != 0) {
    const std::string unit = _isE ? "coin" : "コイン";
    line = "<font color='#FFFF00' size='40'>+" + addComma(result.coin, !_isE, _isE) + "</font>" + unit + "\n" +
           addComma(_coinGachaStartCoin, !_isE, _isE) + "→<font color='#FFFF00'>" +
           addComma(save_.loadLocal("coin").toNumber(), !_isE, _isE) + unit + "</font>";
  } else if (result.isWepon) {
    // With no function given, the old figure stands on both sides of the arrow.
    const double total = result.newBaseTapPow ? result.newBaseTapPow() : result.prebGachaHoise;
    battle_.updateTapPow();
    line = std::string(_isE ? "Base tap POW" : "ベースタップ力 ") + "<font size='34'>" +
           numberToText(result.prebGachaHoise) + "→<font color='#FFFF00'>" + numberToText(total) + "</font></font>" +
           (_isE ? "times" : "倍");
  } else {
    line = std::string(_isE ? "Total lottery chara's Pow UP" : "合計ガチャキャラ補正") + "\n<font size='38'>" +
           toFixed(result.prebGachaHoise, 1) + "%→<font color='#FFFF00'>" +
           toFixed(getTotalGachaHosei(), 1) + "%</font></font>";
  }
  // The two lifts add up: 110 becomes 94 for a twelve and 54 when both flags are set.
  const double y = kResultY - (result.isGacha12 ? 16 : 0) - (result.isMugen ? 40 : 0);
  auto txt = ui_.addTxt(ui_.rootMc, line, Toolkit::W2, y);
  txt->name = "GachaResultLine";
  // A dark rim keeps the line readable over the light rays.
  if (auto field = txt->child<TextField>("_txt")) field->glow = Glow{0x1B1D3A, 1, 4, 4, 3333, 1};
  // From here on the entries are gone, although the OK handler still carries the pointer in its
  // copy of the result.
  if (result.resultArray) result.resultArray->clear();

  auto ok = ui_.library.make("MC_BtnOKLarge");
  ok->name = "GachaOK";
  ui_.AD(ui_.rootMc, ok, Toolkit::W2, kOkY, result.isMugen ? 0.7 : 1, std::nullopt, true);
  Dialogs::CenteringTxt(ok->child<TextField>("_txt"), "OK");
  ui_.delayedCall(0.6, [this] { ui_.sound.SndSE("SE_cheer", 0, 0.8); });
  ui_.HD(ui_.rootMc->getChildByName("BtnShare"), true);
  updateAvatarBodyFrame();

  std::weak_ptr<Clip> weakTxt = txt, weakOk = ok;
  ui_.Btn(ok, [this, weakTxt, weakOk, result] {
    if (auto t = weakTxt.lock()) ui_.RM(t);
    if (auto o = weakOk.lock()) ui_.RM(o);
    // Clearing has to come before the parent test below: reopenPanel may put the panel back on
    // screen, and only then does it count as open.
    clearGacha(result);
    // The character and weapon panels stay open beneath the draw: while one is, a gacha screen
    // is still up. The coin and evolution panels come back through their openers, which set it.
    _isGacya = result.dialog && result.dialog->parent();
    ui_.HD(result.dialog);
    // Coin and evolution panels get their texts from their openers; the panels that stayed open
    // still show the state before the draw and are written again here.
    if (result.coin == 0 && !result.isEvo) updateGacyaConfirmTxt(result.dialog);
  });
}

// Each member is emptied as its content is taken, so a second call finds nothing left to remove.
// Dropping rect is also what lets onGacha12 accept the next draw.
void Economy::clearGacha(const GachaResultLine& result) {
  if (rect) ui_.RM(std::exchange(rect, nullptr));
  // The references are weak: what was destroyed during the draw is skipped.
  for (const auto& below : std::exchange(hiddenBelow_, {}))
    if (auto b = below.lock()) b->visible = true;
  for (const auto& remove : std::exchange(_rmFunctionArray, {})) remove();
  if (endGokou) std::exchange(endGokou, nullptr)();
  for (const auto& card : std::exchange(_tempArray, {})) {
    ui_.RT(card);
    ui_.RM(card);
  }
  battle_._tab->visible = true;
  battle_.updateTapPow();
  updateGachaKyara();
  battle_.updateCoinTxt();
  // This comes last because an opener such as showCoinGacha hides the tab again, which the lines
  // above have just made visible.
  if (result.reopenPanel) result.reopenPanel();
}

// Adds up fractions and returns per cent: a base rate of 0.5 with bonuses of 0.25 counts as 75.
double Economy::getTotalGachaHosei() const {
  double total = 0;
  for (const auto& o : _rareAllArray) {
    const int n = copies(*o);
    // Characters without a copy must be skipped, as their base rate would count otherwise, and the
    // rate methods take 0 to mean the stored copies.
    if (n == 0) continue;
    total += o->baseRate + getKyoukaRate(*o, n) + getTotalSinkaRate(*o, n);
  }
  return total * 100;
}

// Ticket buttons are only switched on here, when their stock is above zero; switching them off is
// left to updateFreeGachaBtnTxt. The comparisons pick the text update of the panel that is really
// open, so another dialog just flashes.
void Economy::updateGacyaConfirmTxt(const std::shared_ptr<Clip>& dialog) {
  if (!dialog) return;
  if (auto body = dialog->child<Clip>("Body")) {
    if (auto b = body->getChildByName("BtnOK2"); b && save_.loadNumLocal("item_freeGacya") > 0) b->visible = true;
    if (auto b = body->getChildByName("BtnOK3"); b && save_.loadNumLocal("item_freeGacya6") > 0) b->visible = true;
  }
  if (dialog == charaGacha) updateDialogTxt();
  if (dialog == weponGacha) updateWeponGachaTxt();
  ui_.Flash(dialog);
}

// A button that the panel lacks is passed over, so panels with different sets of buttons can share
// this method. A stock of 0 hides the button, yet its label is still written.
void Economy::updateFreeGachaBtnTxt(const std::shared_ptr<Clip>& dialog) {
  auto body = dialog ? dialog->child<Clip>("Body") : nullptr;
  if (!body) return;
  const auto ticket = [this, &body](const char* button, const char* key, const std::string& en,
                                    const std::string& ja, const std::string& tail) {
    auto b = body->child<Clip>(button);
    if (!b) return;
    const int count = save_.loadNumLocal(key);
    b->visible = count != 0;
    Dialogs::CenteringTxt(b->child<TextField>("_txt"),
                          (_isE ? en : ja) + "<font color='#FFFF00'>" + std::to_string(count) + "</font>" + tail);
  };
  ticket("BtnPuchi", "item_puchiGacya", "Use puchi lottery ticket x", "プチガチャ券を使う\nx",
         std::string("<font size='20'>\n") + (_isE ? "Rate 1/100" : "※確率1/100") + "</font>");
  ticket("BtnOK2", "item_freeGacya", "Use 1lottery ticket x", "1回レアガチャ券を使う\nx", "");
  ticket("BtnOK3", "item_freeGacya6", "Use 6lottery ticket x", "6連レアガチャ券を使う\nx", "");
}

// The kind appears only in the Japanese labels of the paid draws; the ticket labels are the same
// for every panel. Visibility is not touched here.
void Economy::setGacyaBtnTexts(const std::shared_ptr<Clip>& body, const std::string& kind) {
  if (!body) return;
  const auto set = [&body](const char* button, const std::string& html) {
    if (auto b = body->child<Clip>(button)) Dialogs::CenteringTxt(b->child<TextField>("_txt"), html);
  };
  const auto count = [this](const char* key) {
    return "<font color='#FFFF00'>" + std::to_string(save_.loadNumLocal(key)) + "</font>";
  };
  set("BtnCancel", _isE ? "1Lottery\n1Gem" : "1回" + kind + "ガチャ\n1タボー石");
  set("BtnOK", _isE ? "6Lottery\n5Gem" : "6連" + kind + "ガチャ\n5タボー石");
  set("Btn12", _isE ? "12Lottery\n10Gem" : "12連" + kind + "ガチャ\n10タボー石");
  set("BtnShinka", _isE ? "<font size='20'>Evolution\nDetail</font>" : "進化\n詳細");
  set("BtnPuchi", _isE ? "Use puchi lottery ticket x" + count("item_puchiGacya") + "<font size='20'>\nRate 1/100</font>"
                       : "プチガチャ券を使う\nx" + count("item_puchiGacya") + "<font size='20'>\n※確率1/100</font>");
  set("BtnOK2", (_isE ? "Use 1lottery ticket x" : "1回レアガチャ券を使う\nx") + count("item_freeGacya"));
  set("BtnOK3", (_isE ? "Use 6lottery ticket x" : "6連レアガチャ券を使う\nx") + count("item_freeGacya6"));
}

// Works for 1 to 12 cards: the place list holds twelve at most, and with none there would be no
// last card to bring the result.
void Economy::onGacha12(const std::shared_ptr<Clip>& dialog, const std::function<void()>& resetGacha,
                        const RayFrameRule& rayFrame, const CardDealer& dealCard,
                        std::function<void()> callBackConsume, int len) {
  // startZinzya sets rect before this method returns, so a second press stops here, before
  // resetGacha could append the lineup twice or new rolls be drawn.
  if (rect) return;  // one draw at a time
  if (resetGacha) resetGacha();
  std::vector<double> rolls;
  // All rolls are drawn before the animation because the rays depend on the best one. The same
  // numbers are kept for the deal, so the cards match what the rays announced.
  for (int i = 0; i < len; ++i) rolls.push_back(ui_.random.next());
  const int frame = batchRayFrame(rolls, rayFrame);
  startZinzya(
      dialog,
      [this, rolls, dealCard, callBackConsume] {
        const auto places = cardPlaces(static_cast<int>(rolls.size()) > 6 ? 12 : 6);
        for (std::size_t i = 0; i < rolls.size(); ++i) {
          CardPlace place = places[i];
          // The layout marks the last of its 6 or 12 places, which is wrong for a shorter batch:
          // with 8 cards the mark has to sit on index 7.
          place.isLast = i + 1 == rolls.size();
          dealCard(place, rolls[i]);
        }
        // Runs once for the whole batch, after every card has been dealt; the flush that follows
        // then covers both the prizes and the payment.
        if (callBackConsume) callBackConsume();
        // The take reaches the disk with the copies.
        save_.flushLocal();
      },
      true, frame, false, true);
  endStartGacha(false, len);
}

}  // namespace pikorin
