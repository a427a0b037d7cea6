// The character draw's panel: its lineup of the nine characters, the paid draws of 1, 6 and 12
// cards, the three kinds of ticket, the evolution detail page and the way back to the shop.
#include <algorithm>
#include <array>

#include "battle/battle.h"
#include "characters/chara_clips.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/sound/game_sound.h"
#include "core/number_text.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"

namespace pikorin {

namespace {

// The most petit tickets one press uses: with 9 held, a press draws 6 and leaves 3.
constexpr int kPetitPerPress = 6;

// The lineup as the panel shows it: slot by slot, the row of its rarity list.
struct LineupSlot {
  // Counts from 1; the rarity lists and kRarityNames are indexed with rarity - 1.
  int rarity;
  // Counts from 0 and must exist in the rarity's list, since updateDialogTxt indexes it unchecked.
  std::size_t row;
  bool isHidden;  // "???" until the first copy
  bool isShort;   // the name in half-width letters
};
// The order is the order on the panel: entry k fills the clips numbered k + 1. Entry 6, for
// example, puts row 0 of rare3Array into pos7 and Txt7.
constexpr std::array<LineupSlot, 9> kLineup = {{{1, 3, false, false},
                                                {1, 4, false, false},
                                                {1, 2, false, false},
                                                {1, 1, false, false},
                                                {1, 0, false, false},
                                                {2, 0, false, false},
                                                {3, 0, true, true},
                                                {2, 1, true, false},
                                                {3, 1, true, false}}};

constexpr const char* kRarityNames[] = {"Rare", "<font color='#FF8800'>SRare</font>",
                                        "<font color='#FF88FF'>URare</font>"};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would find a match for
// ever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string gachaStars(int rarity) {
  switch (rarity) {
    case 1: return "<font color='#FFFFFF'>★☆☆</font>";
    case 2: return "<font color='#FFFFFF'>★<font color='#FFFFFF'>★</font>☆</font>";
    default: return "<font color='#FFFFFF'>★<font color='#FFFFFF'>★</font><font color='#FFFFFF'>★</font></font>";
  }
}

}  // namespace

// The rarity of a roll serves directly as the frame for startZinzya. The batch draws hand this
// function on together with their rolls.
int Economy::getRareFrame(double r) { return gachaRarity(r); }

// The gem counts in these labels are plain text and have to agree with the amounts
// showGachaConforim passes to purchaseGacha: 1, 5 and 10 gems stand for 100, 500 and 1000.
std::string Economy::getGacha1BtnTxt() const { return _isE ? "1Lottery\n1Gem" : "1回レアガチャ\n1タボー石"; }
std::string Economy::getGacha6BtnTxt() const { return _isE ? "6Lottery\n5Gem" : "6連レアガチャ\n5タボー石"; }
std::string Economy::getGacha12BtnTxt() const { return _isE ? "12Lottery\n10Gem" : "12連レアガチャ\n10タボー石"; }

// Builds the panel on a two-choice dialog whose own buttons are the paid draws of 6 and 1; the
// other buttons are found by name and wired here. Paid draws go through purchaseGacha, while
// ticket draws call onGacha1 or onGacha6 directly with a callback that takes the tickets.
// isReverse only leaves out the opening sound.
void Economy::showGachaConforim(bool isReverse) {
  _isGacya = true;
  battle_._p->visible = false;
  charaGacha = ui_.dialogs.showDialog2(
      "", [this] { purchaseGacha("gacha6", 500, [this](GemDeduction d) { onGacha6(false, 6, d); }); },
      [this] { purchaseGacha("gacha1", 100, [this](GemDeduction d) { onGacha1(false, d); }); }, true,
      getGacha6BtnTxt(), getGacha1BtnTxt(), 2, false,
      [this] {
        // An empty charaGacha marks the panel as closed: updateDialogTxt then returns at once and
        // the BtnMugen press does nothing.
        charaGacha.reset();
        ui_.HD(battle_._tab, true);
        _isGacya = false;
        showShop();
      },
      false, 0);
  addGachaPanelButtons(*charaGacha, _isE);
  auto body = charaGacha->child<Clip>("Body");
  body->addFrameChild(makeCharaLineupBody(), 2);
  // Holds body by reference, so it may be used only during this call. The press handlers below
  // capture this alone and must not use it.
  const auto button = [&body](const char* name) { return body->child<Clip>(name); };
  setGachaText(button("Btn12")->child<TextField>("_txt"), getGacha12BtnTxt());
  ui_.Btn(button("Btn12"), [this] {
    purchaseGacha("gacha12", 1000, [this](GemDeduction d) { onCharaGacha12(d); });
  });
  updateDialogTxt();
  setGachaText(button("BtnShinka")->child<TextField>("_txt"),
               _isE ? "<font size='18'>Evolution\nDetail</font>" : "進化\n詳細");
  ui_.Btn(button("BtnShinka"), [this] { showEvolutionDetail(); });
  button("BtnMugen")->visible = true;
  setGachaText(button("BtnMugen")->child<TextField>("_txt"), getGachaMugenBtnTxt());
  ui_.Btn(button("BtnMugen"), [this] {
    if (charaGacha) onMugen(charaGacha, false);
  });
  ui_.Btn(button("BtnPuchi"), [this] {
    // Read at the press, not when the panel was built, because earlier draws may have used tickets
    // since.
    const int n = save_.loadNumLocal("item_puchiGacya");
    if (n <= 0) return;
    const int len = std::min(n, kPetitPerPress);
    // The tickets are not taken at the press. This callback travels with the draw, and len is
    // fixed now, so the number taken equals the number of cards drawn.
    const auto take = [this, len] { save_.addLocal("item_puchiGacya", -len); };
    if (len == 1)
      onGacha1(true, take);
    else
      onGacha6(true, len, take);
  });
  ui_.Btn(button("BtnOK2"), [this] {
    if (save_.loadNumLocal("item_freeGacya") <= 0) return;
    onGacha1(false, [this] { save_.addLocal("item_freeGacya", -1); });
  });
  ui_.Btn(button("BtnOK3"), [this] {
    if (save_.loadNumLocal("item_freeGacya6") <= 0) return;
    onGacha6(false, 6, [this] { save_.addLocal("item_freeGacya6", -1); });
  });
  if (!isReverse) ui_.sound.SndSE("SE_gousei_start");
  ui_.updateHD();
}

// Refreshes the whole panel from the current copies. It can run again at any time: setTxt reuses
// the character clips it made before, and without an open panel nothing happens.
void Economy::updateDialogTxt() {
  if (!charaGacha) return;
  auto inner = charaGacha->child<Clip>("Body")->child<Clip>("Body");
  setGachaText(inner->child<TextField>("title_txt"),
               std::string("<font size='36'>") +
                   (_isE ? "You can get strong rare chara!" : "以下の強レアキャラが当たります!") + "</font>");
  // Must stay in rarity order, because a slot of rarity 2 reads lists[1].
  const std::array<const GachaCharaList*, 3> lists = {&rare1Array, &rare2Array, &rare3Array};
  for (std::size_t k = 0; k < kLineup.size(); ++k) {
    const LineupSlot& slot = kLineup[k];
    setTxt(static_cast<int>(k) + 1, *(*lists[slot.rarity - 1])[slot.row], slot.rarity, slot.isShort, slot.isHidden);
  }
  const std::string s = _isE ? "<font size='17'>" : "<font size='19'>";
  const std::string st1 = gachaStars(1), st2 = gachaStars(2), st3 = gachaStars(3);
  // The rates, multipliers and evolution counts in this text are literals, read from no table. A
  // change to the draw's rules has to be repeated here in both languages.
  const std::string detail =
      _isE ? s + "<font color='#FF8800'><b>" + st1 + "</b></font>:All normal chara÷2's ATK Pow. <font color='#FF8800'><b>" +
                 st2 + "</b></font>:All normal chara<font color='#FFFF00'><b>x1.5times</b></font>'s ATK Pow! "
                 "<font color='#FF8800'><b>" + st3 + "</b></font>:All normal chara<font color='#FFFF00'><b>x5times</b>"
                 "</font>'s ATK Pow!</font> ※If you get same chara, You can<font color='#88FFFF'>10%(from base)PowUP＆$1's "
                 "coin(1 hour's coin)present</font> ※every 5 multiple of same chara,<font color='#88FFFF'>Golden "
                 "evolution!</font> every 15, 35, 77 multiple of same chara,<font color='#88FFFF'>Super evolution!!</font> "
                 "<font color='#FF88FF'><b>Rate:★☆☆88%/★★☆10%/★★★2%</b></font>\n"
           : s + "<font color='#FF8800'><b>" + st1 + "</b></font>:全通常キャラ÷2の攻撃力。<font color='#FF8800'><b>" + st2 +
                 "</b></font>:全通常キャラ<font color='#FFFF00'><b>x1.5倍</b></font>の攻撃力! <font color='#FF8800'><b>" +
                 st3 + "</b></font>:全通常キャラ<font color='#FFFF00'><b>x5倍</b></font>の攻撃力!</font>\n※ダブったらベース"
                 "強化値の<font color='#88FFFF'>10%強化＆100円分のコイン(1時間分のコイン)保障</font> ※5の倍数で毎回<font "
                 "color='#88FFFF'>ゴールデン進化！</font>15と35と77匹ごとにさらなる<font color='#88FFFF'>超進化!</font> "
                 "<font color='#FF88FF'><b>確率:★☆☆88%/★★☆10%/★★★2%</b></font>\n";
  setGachaText(inner->child<TextField>("Detail"), replaceAll(detail, "\r", ""));
  updateFreeGachaBtnTxt(charaGacha);
  prebGachaHoise = getTotalGachaHosei();
}

// Fills one place of the lineup, slot counting from 1: the character's look, then its rarity,
// stars, name and copies against the number getGachaBunbo gives. The panel must be open, as
// charaGacha is not checked here.
void Economy::setTxt(int slot, const GachaCharaRecord& o, int rarity, bool isShort, bool isHidden) {
  auto inner = charaGacha->child<Clip>("Body")->child<Clip>("Body");
  const int n = copies(o);
  // One copy is enough to reveal the character. A slot without isHidden shows its name and look
  // even at 0 copies.
  const bool hidden = n == 0 && isHidden;
  const std::string number = std::to_string(slot);
  auto pos = inner->child<Clip>("pos" + number);
  auto chara = pos->child<Clip>("Chara" + number);
  // Made on the first refresh and later found by its name, so repeated refreshes do not stack
  // clips. The outer frame picks the character, the inner Body's frame its evolution look.
  if (!chara) {
    chara = collection_.getMC_chara_body();
    chara->name = "Chara" + number;
    chara->gotoAndStop(o.frame);
    ui_.AD(pos, chara, 0, 0, 0.5);
  }
  if (auto look = chara->child<Clip>("Body")) {
    // The cache is lifted before the look changes and set again afterwards, so that it takes in
    // the new frame.
    ui_.cacheOff(chara);
    look->gotoAndStop(hidden ? static_cast<int>(EvolutionLook::Hidden) : evolutionLook(n));
    ui_.cache(chara);
  }
  std::string text = std::string(kRarityNames[rarity - 1]) + ":<font color='#FF8800'><b>" + gachaStars(rarity) +
                     "</b></font>\n<font color='#FFFF00'>" + (hidden ? "???" : o.name) + "</font>\n" +
                     (n > 0 ? "<font color='#FFFF00'>" : "<font color='#00FFFF'>") + std::to_string(n) + "</font>/" +
                     std::to_string(getGachaBunbo(n, false)) + (_isE ? "" : "匹");
  if (isShort) text = replaceAll(text, "モビルスーツ", "ﾓﾋﾞﾙｽｰﾂ");
  setGachaText(inner->child<TextField>("Txt" + number), text);
}

// Composes the page from _shinkaArray: row 0 is the normal strengthening, rows 1 to 4 the named
// evolutions with their bonus factors. Changed numbers there show up here without further edits.
void Economy::showEvolutionDetail() {
  const auto row = [](std::size_t k) { return _shinkaArray[k]; };
  const auto num = [](double v) { return numberToText(v); };
  std::string text;
  const char* namesJa[] = {"ゴールデン進化", "プリズム進化", "ソード進化", "エンブレム進化"};
  const char* namesEn[] = {"Golden Evolution", "Prism Evolution", "Sword Evolution", "Emblem Evolution"};
  const char* marks[] = {"②", "③", "④", "⑤"};
  if (_isE)
    text = "<font size='44'>Evolution Detail</font><font size='11'>\n\n</font>①<font color='#FFFF00'>Normal "
           "LvUP</font>(" + num(row(0).count) + "two or more)\n<font color='#88FFFF'>+" + num(row(0).per) +
           "%</font>PowUP!(Base conversion)<font size='6'>\n\n</font>";
  else
    text = "<font size='44'>進化詳細</font><font size='11'>\n\n</font>①<font color='#FFFF00'>通常強化</font>(" +
           num(row(0).count) + "枚以上のダブり)\n<font color='#88FFFF'>+" + num(row(0).per) +
           "%</font>強化！(ベース換算)<font size='6'>\n\n</font>";
  // Rows count from 1 here but names and marks from 0, so row 1 goes with "Golden Evolution" and
  // the mark ②.
  for (std::size_t k = 1; k <= 4; ++k) {
    const ShinkaRow r = row(k);
    if (_isE)
      text += std::string(marks[k - 1]) + "<font color='#FFFF00'>" + namesEn[k - 1] + "</font>(every " + num(r.count) +
              "charas)\nBonus<font color='#88FFFF'>" + num(r.bai) + "times</font>PowUP!(" + num(r.per) + "%)";
    else
      text += std::string(marks[k - 1]) + "<font color='#FFFF00'>" + namesJa[k - 1] + "</font>(" + num(r.count) +
              "枚ごとに)\nボーナス<font color='#88FFFF'>" + num(r.bai) + "倍</font>強化！(" + num(r.per) + "%)";
    if (k < 4) text += "\n<font size='6'>\n\n</font>";
  }
  auto box = ui_.dialogs.showDialog1Long(text);
  if (auto ok = box->child<Clip>("Body")->getChildByName("BtnOK")) ok->y += 110;
}

// Puts the gem payment in front of a draw. consumeGem hands over the deduction, and start receives
// it wrapped as the draw's take callback, so the gems go when the draw runs that callback and not
// when the button is pressed.
void Economy::purchaseGacha(const std::string& key, int yen, std::function<void(GemDeduction)> start) {
  if (rect) return;  // one draw at a time
  consumeGem(
      yen,
      [this, start](const GemDeduction& deduct) {
        // The upload waits for the take, so it carries the cards and the gems they cost together.
        start([this, deduct] {
          // The deduction may be empty; the upload is still sent then.
          if (deduct) deduct();
          shopLinks.backup->sendAllData(true);
        });
      },
      key, false, true);
}

// Draws one card. The roll is made before the animation and captured by value, so the frame shown
// and the card given come from the same number. The take callback is handed on to getGachaResult
// with the card.
void Economy::onGacha1(bool isPuchi, std::function<void()> callBackConsume) {
  if (rect) return;
  resetCharaGachaResult();
  const double r = ui_.random.next();
  startZinzya(
      charaGacha,
      [this, r, isPuchi, callBackConsume] {
        getGachaResult(cardPlaces(1).front(), r, true, isPuchi, callBackConsume, false);
      },
      false, getRareFrame(r), isPuchi);
  endStartGacha(isPuchi, 1);
}

// Draws len cards in one animation, 6 for a paid or free draw and 2 to 6 for petit tickets. All
// rolls are made up front, so the ray frame can be chosen from the whole batch before a card is
// given.
void Economy::onGacha6(bool isPuchi, int len, std::function<void()> callBackConsume) {
  if (rect) return;
  resetCharaGachaResult();
  std::vector<double> rolls;
  for (int i = 0; i < len; ++i) rolls.push_back(ui_.random.next());
  startZinzya(
      charaGacha,
      [this, rolls, isPuchi, callBackConsume] {
        const auto places = cardPlaces(static_cast<int>(rolls.size()));
        // Each card gets an empty take callback: the price covers the batch and is taken once,
        // after the last card.
        for (std::size_t i = 0; i < rolls.size(); ++i) getGachaResult(places[i], rolls[i], false, isPuchi, {}, false);
        if (callBackConsume) callBackConsume();
        // Flushed only after the cards and the take, so the written save holds both.
        save_.flushLocal();
      },
      true, batchRayFrame(rolls, getRareFrame), false);
  endStartGacha(isPuchi, len);
}

// Leaves the sequence to onGacha12 and supplies the character draw's parts: how to clear old
// results, how to rate a roll and how to give a card. The cards carry no take callback here
// either; the one for the batch is passed separately.
void Economy::onCharaGacha12(std::function<void()> callBackConsume) {
  onGacha12(
      charaGacha, [this] { resetCharaGachaResult(); }, getRareFrame,
      [this](const CardPlace& place, double roll) { getGachaResult(place, roll, false, false, {}, true); },
      std::move(callBackConsume));
}

}  // namespace pikorin
