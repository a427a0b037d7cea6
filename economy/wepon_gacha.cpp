// The weapon gacha: the power the weapons add to every tap, the light rays of a weapon roll, the
// panel with its lineup and rate table, the evolution details, and what one weapon card stores.
#include <cmath>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/rules/weapon_power.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"
#include "economy/gacha_panel_art.h"

namespace pikorin {

namespace {

// Runs the weapon gacha from its panel to the stored result. showWeponGacha builds the panel,
// hangs the pictures and wires the buttons, and updateWeponGachaTxt then fills in the texts
// through updateGachaBtns. takeWeponCard turns one random number into coins or one more copy of a
// weapon. The copy counts live in save_, and both the power figures and the panel texts are worked
// out from there, so the panel shows a new count only after another text update. The front record
// of each of the four rarity lists stands for its rarity, so none of those lists may be empty.
const char* const kYellow = "<font color='#FFFF00'>";
const char* const kLightBlue = "<font color='#00FFFF'>";

// The weapon of a roll, on the same running sums as its light rays: 1 N to 4 UR.
int weaponRarity(double r) {
  if (r <= 0.888) return 1;
  if (r <= 0.888 + 0.1) return 2;
  if (r <= 0.888 + 0.1 + 0.01) return 3;
  return 4;
}

}  // namespace

double Economy::getWeponPow(const WeaponRecord& o) const { return rules::weaponPower(save_, o); }

int Economy::getTotalWeponPow() const { return rules::totalWeaponPower(save_); }

// Shares weaponRarity with takeWeponCard, so the same roll gives the same rarity in both places.
int Economy::getWeponRareFrame(double r) { return weaponRarity(r); }

// isReverse only leaves out the opening sound; the panel is rebuilt either way.
void Economy::showWeponGacha(bool isReverse) {
  if (!isReverse) ui_.sound.SndSE("SE_gousei_start");
  battle_._p->visible = false;
  battle_._tab->visible = false;
  // A panel still held from an earlier call is removed first, since the next line overwrites the
  // pointer to it.
  if (weponGacha) ui_.RM(weponGacha);
  weponGacha = openGachaPanel(static_cast<int>(GachaLayout::Weapon));
  auto body = weponGacha->child<Clip>("Body");
  auto inner = body->child<Clip>("Body");
  WeaponRecord& n = *rareWepon1Array.front();
  WeaponRecord& r = *rareWepon2Array.front();
  WeaponRecord& sr = *rareWepon3Array.front();
  WeaponRecord& ur = *rareWepon4Array.front();
  const struct {
    WeaponRecord& o;
    const char* pos;
    double scale;
  } pictures[] = {{ur, "pos3", 0.9}, {sr, "pos2", 0.8}, {r, "pos1", 0.8}};
  for (const auto& p : pictures) {
    auto chara = ui_.library.make("MC_chara");
    chara->gotoAndStop(p.o.frame);
    ui_.AD(inner->child<Clip>(p.pos), chara, 0, 0, p.scale);
  }
  ui_.AD(inner->child<Clip>("Item1"), ui_.library.make("MC_WeponFinger"), 0, 0, 1);
  // This overwrites the names on the shared records, not on copies, and has to come before the
  // text update that prints them.
  if (_isE)
    for (WeaponRecord* o : {&n, &r, &sr, &ur}) o->name = o->en;
  updateWeponGachaTxt();
  if (auto mugen = body->child<Clip>("BtnMugen")) {
    setGachaText(mugen->child<TextField>("_txt"), getGachaMugenBtnTxt());
    // The button sits inside the panel, so a shared pointer in its handler would make the panel
    // keep itself alive. With the weak one, a click after the panel is gone does nothing.
    std::weak_ptr<Clip> weak = weponGacha;
    ui_.Btn(mugen, [this, weak] {
      if (auto panel = weak.lock()) onMugen(panel, true);
    });
  }
  if (auto mugen = body->getChildByName("BtnMugen")) mugen->visible = true;
  wireKindDraws(body, [this] { return weponDraw(); }, "wepon");
  ui_.Btn(body->getChildByName("BtnShinka"), [this] { showWeponShinkaDetail(); });
  ui_.Btn(weponGacha->getChildByName("BtnClose"), [this] { closeGachaPanel(weponGacha); }, true);
  ui_.updateHD();
}

// Without a panel this returns at once, so it may be called whether or not the gacha is open.
void Economy::updateWeponGachaTxt() {
  if (!weponGacha) return;
  updateGachaBtns(weponGacha->child<Clip>("Body"), *rareWepon1Array.front(), *rareWepon2Array.front(),
                  *rareWepon3Array.front(), *rareWepon4Array.front());
}

// Slot k ties together a heading, a picture holder, a record and the field Txt1 to Txt4, so the
// three arrays must keep the same order, N to UR.
void Economy::updateGachaBtns(const std::shared_ptr<Clip>& m, WeaponRecord& o1, WeaponRecord& o2, WeaponRecord& o3,
                              WeaponRecord& o4) {
  auto inner = m->child<Clip>("Body");
  const std::string heads[] = {"<b>N★☆☆☆", "<b><font color='#99FF00'>R</font>★★☆☆", "<b><font color='#FFFF00'>SR</font>★★★☆",
                         "<b><font color='#FF66FF'>UR</font>★★★★"};
  const char* pictures[] = {"Item1", "pos1", "pos2", "pos3"};
  WeaponRecord* records[] = {&o1, &o2, &o3, &o4};
  for (int k = 0; k < 4; ++k) {
    const WeaponRecord& o = *records[k];
    const int c = save_.loadNumLocal(o.key);
    // The picture is expected as the holder's first child, and its frame follows the number of
    // copies owned.
    if (auto holder = inner->child<Clip>(pictures[k]))
      if (auto picture = as<Clip>(holder->getChildAt(0))) setGachaKyaraFrame(picture, c);
    // The fraction is cut off before the test for zero: a power of 0.9 shows no bonus at all, and
    // 2.7 shows as +2.
    const double power = std::trunc(getWeponPow(o));
    std::string powerPart;
    if (power != 0)
      powerPart = std::string("(+") + kYellow + numberToText(power) + "</font>" + (_isE ? "" : "倍") + ")";
    // The count is yellow once at least one copy is owned and light blue at zero. The number after
    // the slash comes from getGachaBunbo for that count.
    const std::string text = heads[k] + powerPart + "\n" + kYellow + o.name + "</font>\n" +
                             (c >= 1 ? kYellow : kLightBlue) + std::to_string(c) + "</font>/" +
                             std::to_string(getGachaBunbo(c, false)) + (_isE ? "" : "個") + "</b>";
    inner->child<TextField>("Txt" + std::to_string(k + 1))->setHtmlText(text);
  }

  const int golden = save_.loadNumLocal("item_golden_finger");
  if (auto old = inner->child<TextField>("old_info_txt")) {
    // The line about the old item appears only for players whose save holds a count other than
    // zero.
    old->visible = golden != 0;
    if (golden != 0)
      old->setHtmlText((_isE ? "old golden finger x " : "旧ゴールデンフィンガー x") + std::to_string(golden));
  }
  if (auto title = inner->child<TextField>("title_txt"))
    title->setHtmlText(_isE ? "<font size='33'>Wepon lottery (PowUP your tap)</font>"
                                      : "1発逆転！武器ガチャ(タップ力強化)");

  const std::string R = _isE ? "Rate" : "確率", P = _isE ? "Base TapPOW" : "ベースタップ力", X = _isE ? "times" : "倍";
  // Each rarity shows the chance stored on the record of the opposite rarity.
  const auto line = [&](const char* head, const WeaponRecord& chance, const WeaponRecord& weapon) {
    return std::string(head) + " " + R + kLightBlue + numberToText(chance.per) + "</font>% " + P + kYellow + "+" +
           numberToText(weapon.baseRate) + "</font>" + X + "\n";
  };
  std::string info = line("<font color='#FF66FF'>UR</font>★★★★", o1, o4) +
                     line("<font color='#FFFF00'>SR</font>★★★☆", o2, o3) +
                     line("<font color='#99FF00'>R</font>★★☆☆", o3, o2) + line("N★☆☆☆", o4, o1);
  info += "<font size='6'>\n</font>";
  info += _isE ? "<font size='18'>If you get same item, you can <font color='#FFFF00'>PowUP!</font> and finally "
                 "<font color='#FFFF00'>evolution!</font></font>"
               : "ダブったらどんどん<font color='#FFFF00'>強化！</font>5枚ダブると<font "
                 "color='#FFFF00'>進化！</font>さらに…!?";
  info += "<font size='14'>\n</font>";
  // The total is computed from the save at this moment, unlike the fixed base rates in the table
  // above it.
  info += std::string(_isE ? "Now base tap POW" : "現在のベースタップ力 ") + "<font size='34'>" + kYellow +
          std::to_string(getTotalWeponPow()) + "</font></font>" + X;
  if (auto infoTxt = inner->child<TextField>("info_txt")) infoTxt->setHtmlText(info);
  setGacyaBtnTexts(m);
  updateFreeGachaBtnTxt(weponGacha);
}

void Economy::showWeponShinkaDetail() {
  // The marks begin at ② because ① is written into the opening text for the normal power-up. These
  // arrays have four entries, so the rate table may have at most four rows.
  const char* const marks[] = {"②", "③", "④", "⑤"};
  const char* const namesJa[] = {"ゴールデン進化", "プリズム進化", "ソード進化", "エンブレム進化"};
  const char* const namesEn[] = {"Golden Evolution", "Prism Evolution", "Sword Evolution", "Emblem Evolution"};
  std::string s = _isE ? "<font size='44'>Evolution Detail</font><font size='11'>\n\n</font>"
                         "①<font color='#FFFF00'>Normal LvUP</font>(two or more)\n<font color='#88FFFF'>Number of "
                         "sheets</font>PowUP!<font size='6'>\n\n</font>"
                       : "<font size='44'>進化詳細</font><font size='11'>\n\n</font>①<font "
                         "color='#FFFF00'>通常強化</font>(1枚以上のダブり)\n<font color='#88FFFF'>枚数分</font>強化！\n<font "
                         "size='6'>\n\n</font>";
  for (std::size_t k = 0; k < _weponShinkaRateArray.size(); ++k) {
    const WeaponShinkaRow& row = _weponShinkaRateArray[k];
    const std::string count = std::to_string(row.count), rate = numberToText(row.rate);
    if (_isE)
      s += std::string(marks[k]) + "<font color='#FFFF00'>" + namesEn[k] + "</font>\n(every " + count +
           "charas)\nBonus<font color='#88FFFF'>+" + rate + "times</font>PowUP!";
    else
      s += std::string(marks[k]) + "<font color='#FFFF00'>" + namesJa[k] + "</font>(" + count +
           "枚ごとに)\nボーナス<font color='#88FFFF'>+" + rate + "倍</font>強化！";
    // The spacer goes between rows only, so the last one leaves no gap below it.
    if (k + 1 < _weponShinkaRateArray.size()) s += "\n<font size='6'>\n\n</font>";
  }
  auto d = ui_.dialogs.showDialog1Long(s);
  // The text is long, so the OK button moves 110 down, provided that the dialog and the button
  // exist.
  if (auto body = d ? d->child<Clip>("Body") : nullptr)
    if (auto ok = body->child<Clip>("BtnOK")) ok->y += 110;
}

// rad decides only the rarity, while the coin chance of a puchi roll comes from a second random
// number. A coin result ignores the rarity and leaves the weapon unset.
Economy::WeaponCard Economy::takeWeponCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume) {
  WeaponCard card;
  // The second number is drawn only for a puchi roll, where about 99 in 100 give coins; other
  // rolls always give a weapon.
  const bool isCoin = isPuchi && ui_.random.next() < 0.99;
  const int rarity = weaponRarity(rad);
  const WeaponList* lists[] = {&rareWepon1Array, &rareWepon2Array, &rareWepon3Array, &rareWepon4Array};
  if (isCoin) {
    card.coins = battle_.getAverageEnemyCoin(3);
    battle_.saveCoin(card.coins);
  } else {
    card.weapon = lists[rarity - 1]->front();
    card.weapon->rare = rarity;
    // The new copy is stored first and the total including it comes back, so copies is 1 for a
    // first find.
    card.copies = static_cast<int>(save_.addLocal(card.weapon->key, 1));
    // Evolution falls on multiples of the first row's count: with a count of 5, copies 5 and 10
    // set it and copy 6 does not.
    card.isSinka = card.copies % _weponShinkaRateArray[0].count == 0;
  }
  if (callBackConsume) callBackConsume();
  // This comes after the copy is stored, because weapon power is computed from the save.
  battle_.updateTapPow();
  return card;
}

}  // namespace pikorin
