// The unlimited draw: any number of gems from 13 spent on one long run of character or weapon
// draws at the twelve-card price. The run is counted per prize row and shows one card per row
// drawn with the copies won.
#include <cmath>
#include <string>
#include <utility>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/text_entry.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"

namespace pikorin {

namespace {

constexpr int kTypedChars = 12;  // room for any balance and then some
constexpr int kTallInputFrame = 5;  // the long message needs the tall input box

// The amounts, draws and copies of a run are 64-bit, so they are not narrowed to int for display.
std::string str(std::int64_t n) { return std::to_string(n); }

}  // namespace

std::string Economy::getGachaMugenBtnTxt() const { return _isE ? "Infinity\nLottery" : "無限ガチャ\n入力画面"; }

// Opens the input for the number of gems, filled in with the whole balance. The balance read here
// is also the one the typed amount is checked against; startMugenGacha reads it afresh before
// paying.
void Economy::onMugen(const std::shared_ptr<Clip>& dialog, bool isWepon) {
  const int b = save_.loadNumLocal("gem");
  const std::string gems = std::to_string(b);
  const std::string msg =
      _isE ? "<font size='38' color='#FFFF00'>You can lottery using gems as you like!</font><font size='20'>\n\nUnit "
             "price is the same as 12Lottery (0.83 pieces once).\nThe decimal point will be rounded.\nOne lottery can 13 "
             "gems or more.\n\nNow gems x" + gems + "\nPlease input gem.</font>"
           : "<font size='38' color='#FFFF00'>タボー石を好きなだけ使って\nガチャができます！</font><font "
             "size='20'>\n\n※単価は12連ガチャと同じ(1回0.83個)です。\n小数点以下は四捨五入されます。\n※1回13個以上必要です。"
             "\n\n現在のタボー石 x" + gems + "\n使用するタボー石を入力してください。</font>";
  // The confirm action needs the input box, which exists only once showDialogInput has returned,
  // so it shares a holder that is filled in by then.
  auto box = std::make_shared<std::shared_ptr<Clip>>();
  // Held weakly through all the dialogs of this flow: if the gacha panel is gone when a button is
  // pressed, the step is skipped.
  std::weak_ptr<Clip> weak = dialog;
  *box = ui_.dialogs.showDialogInput(
      msg,
      [this, weak, isWepon, b, box] {
        if (auto d = weak.lock()) onMugenConfirm(d, isWepon, b, Dialogs::inputTextOf(*box));
      },
      {}, std::string(_isE ? "Confirm" : "確認"), std::string(_isE ? "Back" : "もどる"), kTallInputFrame);
  if (auto body = (*box)->child<Clip>("Body"))
    if (auto field = body->child<TextField>("input_txt")) {
      field->vars.set(TextEntry::kMaxCharsKey, kTypedChars);
      field->setText(gems);
      ui_.textEntry.focus(field);
    }
}

// Checks the typed text and either explains the refusal, with a way back to the input, or asks for
// a final confirmation. Nothing is paid or stored at this point.
void Economy::onMugenConfirm(const std::shared_ptr<Clip>& dialog, bool isWepon, int balance, const std::string& typed) {
  const rules::MugenAmount amount = rules::checkMugenAmount(typed, balance);
  const std::string gems = std::to_string(balance);
  switch (amount.refusal) {
    case rules::MugenRefusal::NotNumber:
      return tShowDialog(dialog, isWepon, _isE ? "Please input correct value." : "正しい値を入力してください。");
    case rules::MugenRefusal::UnderMinimum:
      return tShowDialog(dialog, isWepon,
                         _isE ? "You can draw a lot 13 or more gems\nNow gems x<font color='#00FFFF'>" + gems + "</font>"
                              : "無限ガチャは13個以上から回せます。\n現在のタボー石 x<font color='#00FFFF'>" + gems +
                                    "</font>");
    case rules::MugenRefusal::NotEnough:
      return tShowDialog(dialog, isWepon,
                         _isE ? "Gem is not enough.\nNeed gem x<font color='#FFFF00'>" + str(amount.gems) +
                                    "</font>\nYour gem x<font color='#00FFFF'>" + gems + "</font>"
                              : "タボー石が足りません。\n必要タボー石 <font color='#FFFF00'>" + str(amount.gems) +
                                    "</font>\n現在のタボー石 x<font color='#00FFFF'>" + gems + "</font>");
    case rules::MugenRefusal::None:
      break;
  }
  std::weak_ptr<Clip> weak = dialog;
  // Declining the confirmation reopens the input, which starts again from the current balance.
  const auto back = [this, weak, isWepon] {
    if (auto d = weak.lock()) onMugen(d, isWepon);
  };
  const std::int64_t g = amount.gems, n = amount.draws;
  ui_.dialogs.showDialog2(
      _isE ? "Please confirm below text."
           : "下記でガチャを回しますか？\n回数 " + str(n) + "回\nタボー石 " + gems + "→" + str(balance - g) + "個\n",
      [this, weak, isWepon, g, n] {
        auto d = weak.lock();
        if (!d) return;
        if (rect) return;  // one draw at a time
        // The counts are drawn now; the run stores them once its animation has ended.
        const rules::MugenCounts counts =
            rules::drawMugen(isWepon ? rules::mugenWeaponKind() : rules::mugenCharaKind(), isWepon, n, ui_.random);
        std::weak_ptr<Clip> panel = d;
        // The counts and the amount are copied into the callback, so the result shown after the
        // animation is the one drawn before it. If the panel has gone by then, neither cards nor
        // payment follow.
        startZinzya(
            d,
            [this, panel, isWepon, counts, g] {
              if (auto p = panel.lock()) startMugenGacha(p, isWepon, counts, g);
            },
            true, counts.bestRarity, false, false, true);
      },
      back, true, std::string("OK"), std::string(_isE ? "Back" : "もどる"), 1, true);
}

// Shows a refusal and returns to the input by either way out of the dialog, since both actions are
// the same. The battle's tab is hidden after that, even when the panel no longer exists.
void Economy::tShowDialog(const std::shared_ptr<Clip>& dialog, bool isWepon, const std::string& msg) {
  std::weak_ptr<Clip> weak = dialog;
  const auto back = [this, weak, isWepon] {
    if (auto d = weak.lock()) onMugen(d, isWepon);
    battle_._tab->visible = false;
  };
  ui_.dialogs.showDialog1(msg, back, back, 1, true, std::string(_isE ? "Back" : "戻る"));
}

// Settles the run once its animation has ended: checks the balance, stores the copies while making
// the cards, takes the gems, pays the character bonus, then finishes the result and flushes. The
// early return for a short balance comes before the first card, so a refused run changes neither
// copies nor gems.
void Economy::startMugenGacha(const std::shared_ptr<Clip>& dialog, bool isWepon, const rules::MugenCounts& counts,
                              std::int64_t gems) {
  GachaResultLine result;
  result.isWepon = isWepon;
  // Read before the cards add their copies, so it holds the old total; for weapons the function on
  // the next line reads the new one when it is called.
  result.prebGachaHoise = isWepon ? getWeponTotal() : getTotalGachaHosei();
  if (isWepon) result.newBaseTapPow = [this] { return static_cast<double>(getWeponTotal()); };
  result.dialog = dialog;
  result.isMugen = true;
  prebGachaHoise = result.prebGachaHoise;
  if (btn_skip) ui_.RM(std::exchange(btn_skip, nullptr));
  // The balance may have shrunk since the amount was checked (a payment elsewhere, a patch).
  const std::int64_t balance = save_.loadNumLocal("gem");
  if (gems > balance) {
    clearGacha(result);
    // The gacha state stays on only if the panel is still on display.
    _isGacya = dialog->parent() != nullptr;
    tShowDialog(dialog, isWepon,
                _isE ? "Gem is not enough.\nNeed gem x<font color='#FFFF00'>" + str(gems) +
                           "</font>\nYour gem x<font color='#00FFFF'>" + str(balance) + "</font>"
                     : "タボー石が足りません。\n必要タボー石 <font color='#FFFF00'>" + str(gems) +
                           "</font>\n現在のタボー石 x<font color='#00FFFF'>" + str(balance) + "</font>");
    return;
  }
  // Counts the characters' copies alone, as only they earn the coin bonus.
  std::int64_t copies = 0;
  int order = 0;
  if (isWepon) {
    // Each prize row stands for the first weapon of one list, so each list whose row was drawn
    // must hold at least one weapon.
    const WeaponList* lists[] = {&rareWepon1Array, &rareWepon2Array, &rareWepon3Array, &rareWepon4Array};
    // Each row has its own fixed place: three side by side at y 450 and the fourth above the
    // middle one. A row with no copies leaves its place empty.
    const double places[4][2] = {{120, 450}, {320, 450}, {520, 450}, {320, 230}};
    for (std::size_t i = 0; i < 4; ++i) {
      if (counts.copies[i] == 0) continue;
      const WeaponRecord& w = *lists[i]->front();
      // The order counts only the cards made, so skipped rows cause no pause in their appearance.
      addMugenCard(_isE ? w.en : w.name, static_cast<int>(i) + 1, w.frame, true, w.key, counts.copies[i],
                   places[i][0], places[i][1], order++);
    }
  } else {
    // The rows of the kind, the counts and _rareAllArray are read by the same index, so they must
    // list the characters in the same order.
    const rules::MugenKind kind = rules::mugenCharaKind();
    for (std::size_t i = 0; i < _rareAllArray.size(); ++i) {
      if (counts.copies[i] == 0) continue;
      const GachaCharaRecord& c = *_rareAllArray[i];
      // Cards fill a grid of three columns without gaps. The fifth card has order 4 and stands at
      // x 120 + 200 * 1 = 320, y 240 + 215 * 1 = 455.
      addMugenCard(_isE ? c.en : c.name, kind.rows[i].rarity, c.frame, false, c.key, counts.copies[i], 120 + 200 * (order % 3),
                   240 + 215 * (order / 3), order);
      ++order;
      copies += counts.copies[i];
    }
  }
  // Works out both balances from the stored values; they are then written as new totals, not as
  // differences.
  const rules::GemsAfter after = rules::payMugen(balance, save_.loadNumLocal("gem2"), gems);
  save_.saveLocal("gem", static_cast<double>(after.gem));
  save_.saveLocal("gem2", static_cast<double>(after.gem2));
  if (!isWepon) {
    // One hour of coins is announced per copy, first copies included: 3 of one character and 2 of
    // another read as 5 hours.
    const double coins = rules::mugenCharaBonus(coin1h, copies);
    battle_.saveCoin(coins);
    const std::string c = addComma(coins, !_isE, _isE);
    _rmFunctionArray.push_back(ui_.animeTxtY(
        _isE ? "<font size='36' color='#FFFFFF'>Exist chara bonus!, You get <font color='#FFFF00'>" + str(copies) +
                   "hours</font>\n<font color='#FFFF00'>" + c + "</font>coin!</font>"
             : "<font size='36'>ダブリボーナス<font color='#FFFF00'>" + str(copies) + "時間</font>分の\n<font "
               "color='#FFFF00'>" + c + "</font>コイン</font>",
        320, 580, 0x330000, 5, -450, false));
  }
  const ClipMaker powerUp = [this] { return ui_.library.make("MC_PowUP"); };
  _rmFunctionArray.push_back(
      shopLinks.bursts->animeCoinFerver(54, isWepon ? powerUp : ClipMaker{}, 0.8, 500, isWepon ? 1.8 : 0.8));
  ui_.sound.SndSE("SE_1up");
  ui_.sound.SndSE("SE_syarara");
  compGacha(result);
  // Comes after the copies, gems and coins have been changed, so the flush covers the whole run.
  save_.flushLocal();
  device_.analiticsEvent(std::string("MugenGacha.Comp.") + (isWepon ? "Wepon" : "Chara"),
                         "consumeGem=" + str(gems) + "/" + device_.getAnalitcsUID());
}

// Adds k copies to the stored count and shows one card for them, with the gain and the new total.
// Making a card therefore changes the save, and it must be called once per row drawn.
void Economy::addMugenCard(const std::string& name, int rarity, int artFrame, bool isWepon, const std::string& key,
                           std::int64_t k, double x, double y, int order) {
  // Read before the copies are added, because the New mark depends on whether there were any
  // before. With 3 held and 5 won the card reads +5(8) and has no mark.
  const double s = save_.loadLocal(key).toNumber();
  const double t = save_.addLocal(key, static_cast<double>(k));
  auto card = ui_.library.make("MC_card");
  ui_.AD(ui_.rootMc, card, x, y, 0.9);
  _tempArray.push_back(card);
  // Rarities above 2 all show three stars, so the fourth weapon row looks like the third here; the
  // background frame still follows the exact rarity.
  const char* stars = rarity == 1 ? "★☆☆" : rarity == 2 ? "★★☆" : "★★★";
  setGachaText(card->child<TextField>("name_txt"), name);
  setGachaText(card->child<TextField>("star_txt"), stars);
  if (auto mark = card->getChildByName("New")) mark->visible = !(s > 0);
  const std::string unit = _isE ? "" : "体";
  setGachaText(card->child<TextField>("count_txt"), "<font size='22'><font color='#FFFF00'>+" + str(k) + unit + "</font>(" +
                                        numberToText(t) + unit + ")</font>");
  if (auto bg = card->child<Clip>("Bg")) bg->gotoAndStop(rarity);
  // The weapon on art frame 1 is the finger, which has a clip of its own; other weapons and the
  // characters are frames of the shared clip.
  auto picture = ui_.library.make(isWepon && artFrame == 1 ? "MC_WeponFinger" : "MC_chara");
  if (!(isWepon && artFrame == 1)) picture->gotoAndStop(artFrame);
  ui_.AD(card, picture, 0, 15, isWepon ? 0.65 : 0.5);
  // The total is a double and may exceed an int, so it is capped at 2,000,000,000, below the int
  // limit of 2,147,483,647, before the cast.
  setGachaKyaraFrame(picture, static_cast<int>(std::min(t, 2e9)));
  card->setChildIndex(picture.get(), 1);  // the art sits under the texts and the mark
  // Starts at nothing so the card stays unseen until its delay is over. Each card waits 0.1 s
  // longer than the one before, 0.4 s for order 4, and swells towards 2.25 before settling at 0.9.
  card->scaleX = card->scaleY = 0;
  ui_.T(card, {{"d", order * 0.1}, {"t", 0.3}, {"s", 0.9}, {"tr", easeOutBack}, {"be", Value::record({{"s", 2.25}})},
               {"st", TweenCall([this] { ui_.sound.SndSE("SE_heart"); })}});
}

}  // namespace pikorin
