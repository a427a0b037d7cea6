// The evolution gacha: every card adds growth in per cent to "evoLv"; every whole hundred evolves
// the party into the next character of the master list and raises the tap and party power.
#include <string>

#include "battle/battle.h"
#include "characters/zukan_data.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/rules/evolution_level.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/evo_gacha_rules.h"
#include "economy/gacha_panel_art.h"

namespace pikorin {

// The growth total lives only in the save, so a draw shows up here as soon as it has stored
// "evoLv".
int Economy::getEvoLv() const { return rules::loadEvoLv(save_); }

CharaRef Economy::getEvoChara(int evoLv) const {
  // An empty master list gives null; updateEvoGachaTxt then shows no art and an empty name.
  if (ZukanData::_allArray.empty()) return nullptr;
  return ZukanData::_allArray[rules::evolutionCharaIndex(evoLv, ZukanData::_allArray.size())];
}

// isReverse only skips the start sound. Whether the panel is put back or built anew, the refresh
// after the branch fills it from the current save.
void Economy::showEvoGacha(bool isReverse) {
  device_.analiticsPage("GachaEvo");
  ui_.sound.startBGM("BGM_gacha", "BGM_gacha");
  if (!isReverse) ui_.sound.SndSE("SE_gousei_start");
  battle_._p->visible = false;
  battle_._tab->visible = false;
  // After a draw the panel it took away comes back with the new level, character and growth.
  if (evoGacha && !evoGacha->parent()) {
    _isGacya = true;
    ui_.AD(ui_.rootMc, evoGacha, Toolkit::W2, Toolkit::H2);
  } else {
    if (evoGacha) ui_.RM(evoGacha);
    evoGacha = openGachaPanel(static_cast<int>(GachaLayout::Evolution));
    wireKindDraws(evoGacha->child<Clip>("Body"), [this] { return evoDraw(); }, "evo");
    ui_.Btn(evoGacha->getChildByName("BtnClose"), [this] {
      // evoChara reaches the art through evoGacha, so the null check guards it and the call stands
      // before the close.
      if (evoGacha) ui_.EndRizumu(evoChara());
      closeGachaPanel(evoGacha);
    }, true);
  }
  auto body = evoGacha->child<Clip>("Body");
  updateEvoGachaTxt(body);
  if (auto shinka = body->getChildByName("BtnShinka")) shinka->visible = false;
  updateFreeGachaBtnTxt(evoGacha);
  setGacyaBtnTexts(body, "進化");
  ui_.updateHD();
}

// The caller must make sure evoGacha is set. Child 0 of pos is the art because updateEvoGachaTxt
// empties pos before adding it.
std::shared_ptr<Clip> Economy::evoChara() const {
  return as<Clip>(evoGacha->child<Clip>("Body")->child<Clip>("Body")->child<Clip>("pos")->getChildAt(0));
}

void Economy::updateEvoGachaTxt(const std::shared_ptr<Clip>& body) {
  auto inner = body->child<Clip>("Body");
  const int evoLv = getEvoLv();
  const CharaRef chara = getEvoChara(evoLv);
  auto pos = inner->child<Clip>("pos");
  // The old art's motion is ended while pos still holds it; after removeChildren it could no
  // longer be found here.
  if (auto rocking = as<Clip>(pos->getChildAt(0))) ui_.EndRizumu(rocking);
  pos->removeChildren();
  if (chara) {
    auto art = ui_.library.make("MC_chara");
    art->gotoAndStop(chara->frame);
    ui_.AD(pos, art, 0, 0, 0.55);
    // Small art is drawn up to 120 points high, tall art down to 200, keeping its proportions.
    const double h = art->height();
    if (h > 0 && (h < 120 || h > 200)) {
      // The current scale is multiplied by target over height: art measuring 80 at scale 0.55 goes
      // to 0.55 * 120 / 80 = 0.825, and art measuring 400 to 0.275.
      const double s = art->scaleX * (h < 120 ? 120 : 200) / h;
      art->scaleX = art->scaleY = s;
    }
    const Box box = art->contentBounds(false);
    // Uses the final scale, so it must follow the resizing: a box from -300 to 0 at scale 0.5
    // gives y = 75.
    art->y = -(box.top() + box.bottom()) / 2 * art->scaleY;  // centred on the holder
    ui_.Rizumu(art, 1.2, 6, 100);
  }
  const std::string lv = std::to_string(rules::evolutionLevel(evoLv)), name = chara ? chara->name : "";
  inner->child<TextField>("title_txt")->setHtmlText(
                        std::string(_isE ? "★Evolution Lottery★<font size='20'>\n\nTotal growth "
                                         : "★進化ガチャ★<font size='20'>\n\n合計成長率 ") +
                            "<font color='#FFFF00'>" + std::to_string(evoLv) + "%</font></font>");
  // These texts spell out the odds and growths of evoPrize and evoGrowth by hand, so a change to
  // either rule has to be repeated in both languages.
  std::string info;
  if (_isE)
    info = "Now evo state  <font color='#FFFF00'>Lv" + lv + "</font>\n<font color='#FF8800' size='40'>\"" + name +
           "\"</font>\n<font size='22'>You can chara evolution and PowUp charas and tap POW!!</font><font "
           "size='10'>\n\n</font><font size='28'>★Winning rate★</font>\n<font size='22'><font "
           "color='#FFFF00'>20～40%Growth</font>…91%\n<font color='#FFFF00'>255%Growth</font>…8%\n<font "
           "color='#FFFF00'>1000%Growth</font>…1%\n\n<font size='17'>※Tap and charas will be enhanced growth "
           "per.\n※Character will evolve into each growth rate of 100%.\nand you get evolution bonuce pow "
           "+100%\n※Based on the first characters, it will evolve all characters.\n";
  else
    info = "現在の進化状態 <font color='#FFFF00'>Lv" + lv + "</font>\n<font color='#FF8800' size='40'>「" + name +
           "」</font>\n<font size='22'>キャラ進化で、自動攻撃＆タップ力UP!!</font><font size='10'>\n\n</font><font "
           "size='28'>★当選確率★</font>\n<font size='22'><font color='#FFFF00'>20～40%成長</font>…91%\n<font "
           "color='#FFFF00'>255%成長</font>…8%\n<font color='#FFFF00'>1000%成長</font>…1%\n\n<font "
           "size='17'>※成長率ぶん、タップ力とキャラが強化されます\n※成長率100％ごとにキャラが進化します。\n※"
           "進化と同時にタップ力とキャラが+100%強化されます\n※1体目のキャラを基準に、全キャラ進化します。\n※"
           "アプデでキャラの見た目が変化する可能性がありますが、強さは同じです。";
  inner->child<TextField>("info_txt")->setHtmlText(info);
}

// Either branch stores its prize before the callback runs, and updateTapPow comes last, when evoLv
// already holds the new total.
Economy::EvoCard Economy::takeEvoCard(double rad, bool isPuchi, const std::function<void()>& callBackConsume) {
  EvoCard card;
  // The extra roll is made only for a petit ticket; about 99 in 100 of those pay coins and leave
  // evoLv alone.
  card.isCoin = isPuchi && ui_.random.next() < 0.99;
  if (card.isCoin) {
    card.coins = battle_.getAverageEnemyCoin(3);
    battle_.saveCoin(card.coins);
  } else {
    card.rarity = rules::evoPrize(rad).rarity;
    card.growth = rules::evoGrowth(card.rarity, card.rarity == 1 ? ui_.random.next() : 0);
    const int before = getEvoLv();
    save_.saveLocal("evoLv", before + card.growth);
    // Compares the totals around the save: 80 plus 35 gives 115, so 0 and 1 differ and the card
    // evolves.
    card.isEvolved = rules::isEvolved(before, getEvoLv());
  }
  if (callBackConsume) callBackConsume();
  battle_.updateTapPow();
  return card;
}

}  // namespace pikorin
