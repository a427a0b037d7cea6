// The Me tab: the tap power and the six skills as rows of the vertical list, each bought one
// level at a time, held, or as many levels as the coins allow.
#include <cmath>

#include "battle/battle.h"
#include "battle/level_purchase.h"
#include "battle/list_row_text.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

std::string levelKey(int i) { return "wazaLv" + std::to_string(i); }

}  // namespace

int Battle::wazaLevel(int i) const { return save_.loadNumLocal(i == 0 ? std::string("tapLv") : levelKey(i)); }

void Battle::initWazaData() {
  for (int i = 0; i < static_cast<int>(_meDataArray.size()); ++i) {
    SkillRecord& row = _meDataArray[static_cast<std::size_t>(i)];
    row.getPrice = [this, i] { return getWazaPrice(i, wazaLevel(i)); };
    row.onBtn = [this, i](double price) { onWazaBtn(i, price); };
    row.onBtnMAX = [this, i](const std::shared_ptr<Clip>& m) { onWazaBtnMAX(i, m); };
    row.update = [this, i](const std::shared_ptr<Clip>& m) { updateWazaRow(i, m); };
  }
}

void Battle::updateWazaData() {
  for (int i = 0; i < static_cast<int>(_meDataArray.size()); ++i) {
    SkillRecord& row = _meDataArray[static_cast<std::size_t>(i)];
    row.lv = wazaLevel(i);
    if (row.checkLock) row.isLock = row.checkLock();
    row.name = row.getNameTxt();
    row.name2 = row.getBtnTxt();
  }
}

void Battle::onWazaBtn(int i, double price) {
  SkillRecord& row = _meDataArray[static_cast<std::size_t>(i)];
  save_.addLocal("coin", -(std::isnan(price) ? row.getPrice() : price));
  if (i == 0) save_.addLocal("tapLv");
  // Row 0 counts its purchases apart from "tapLv", which starts at 1.
  row.lv = static_cast<int>(save_.addLocal(levelKey(i)));
  updateCoinTxt();
  if (i >= 1) showSkillOwned(i);
  updateTapPow();
}

void Battle::onWazaBtnMAX(int i, const std::shared_ptr<Clip>& m) {
  // The levels are counted here and written once: no frame is drawn in between, so the result
  // is the same as buying them one by one, and a million fit well inside the time cap.
  const int level = wazaLevel(i);
  const double balance = save_.loadLocal("coin").toNumber();
  const rules::LevelsBought purchase =
      rules::buyLevels(std::isnan(balance) ? 0 : balance, [i, level](int k) { return getWazaPrice(i, level + k); },
                       [this] { return ui_.clock.sinceStartMs(); });
  const int bought = purchase.levels;
  const double coins = purchase.coinsLeft;
  if (bought > 0) {
    save_.saveLocal("coin", coins);
    if (i == 0) save_.addLocal("tapLv", bought);
    _meDataArray[static_cast<std::size_t>(i)].lv = static_cast<int>(save_.addLocal(levelKey(i), bought));
    if (i >= 1) showSkillOwned(i);
    updateTapPow();
  }
  // Every way out leaves the row, the coin lines and the counter true, and late coins quiet.
  if (auto max = m ? m->getChildByName("BtnLvMAX") : nullptr) max->visible = false;
  updateWazaRow(i, m);
  updateScrollCoin(coins);
  updateCoinTxt();
  ++_coinUpdateCount;
  sound_.SndSE("SE_soubi");
}

void Battle::updateWazaRow(int i, const std::shared_ptr<Clip>& m) {
  if (!m) return;
  const SkillRecord& row = _meDataArray[static_cast<std::size_t>(i)];
  const int level = wazaLevel(i);
  const double price = getWazaPrice(i, level);
  const bool unlocked = _wazaUnlockLvs[static_cast<std::size_t>(i)] <= save_.loadNumLocal("tapLv");
  const bool affordable = save_.loadLocal("coin").toNumber() >= price;
  const bool enabled = unlocked && affordable;
  const auto button = m->child<Clip>("BtnOK");
  if (button) {
    button->gotoAndStop(!enabled ? 2 : (i >= 1 && level == 0) ? 1 : 3);
    // The list turns a locked row's button off; the row's own state turns it on again.
    ui_.BtnOff(button, !enabled);
  }
  ui_.setLang(m->getChildByName("Title"));
  if (auto max = m->getChildByName("BtnLvMAX")) max->visible = affordable && level > 0;
  setRowText(m, "_txt", row.getNameTxt());
  setButtonText(button, row.getBtnTxt());
}

void Battle::updateAllWazaList() {
  for (std::size_t i = 0; i < meListItems_.size() && i < _meDataArray.size(); ++i)
    if (meListItems_[i]->m) _meDataArray[i].update(meListItems_[i]->m);
}

void Battle::showMe() {
  links.around->showLargeBanner();
  tabType = "Me";
  setTabState("Me");
  _isScrollOn = true;
  updateWazaData();
  meListItems_.clear();
  for (std::size_t i = 0; i < _meDataArray.size(); ++i) {
    const SkillRecord& row = _meDataArray[i];
    auto item = std::make_shared<ScrollListItem>();
    item->isLock = row.isLock;
    item->lv = row.lv;
    item->frame = row.frame;
    item->getPrice = row.getPrice;
    item->update = row.update;
    item->onBtn = [this, i](const std::shared_ptr<Clip>&) { _meDataArray[i].onBtn(kNaN); };
    item->onBtnMAX = row.onBtnMAX;
    meListItems_.push_back(std::move(item));
  }
  addScrollUI(
      ui_, *this, meListItems_,
      [this](ScrollListItem& item, const std::shared_ptr<Clip>& m) { onMeRowTap(item, m); }, "meScrollPos", nullptr,
      2, true);
  _p->visible = true;
  startGameBGM();
  frontShareButton();
}

void Battle::onMeRowTap(ScrollListItem& item, const std::shared_ptr<Clip>& m) {
  if (item.i < 0 || item.i >= static_cast<int>(_meDataArray.size())) return;
  if (item.i == 0) updateTapPow();
  updateWazaData();
  const SkillRecord& row = _meDataArray[static_cast<std::size_t>(item.i)];
  setRowText(m, "_txt", row.name);
  setButtonText(m->child<Clip>("BtnOK"), row.name2);
  if (auto chara = m->child<Clip>("Chara")) {
    chara->gotoAndStop(row.frame != 0 ? row.frame : item.i);
    ui_.Poyon(chara, 2, 1, 0.4);
  }
}

void Battle::afterSkillPurchase() {
  updateAllWazaList();
  updateFirstButtonLook();
}

void Battle::afterPurchase() {
  updateCoinTxt();
  ++_coinUpdateCount;
}

void Battle::updateGemTxt() { links.gems->updateGemTxt(); }

void Battle::showLargeBanner() { links.around->showLargeBanner(); }

void Battle::sendOtoiawase() { device_.sendOtoiawase(_isEnglish); }

}  // namespace pikorin
