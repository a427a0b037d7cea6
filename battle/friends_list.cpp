// The Friend tab: the 33 friends as rows of the vertical list, hired and levelled one level at
// a time, held, or as many levels as the coins allow; every level bought shows in the friend's
// party slot and in the party power.
#include <cmath>

#include "battle/battle.h"
#include "battle/list_row_text.h"
#include "battle/friend_rules.h"
#include "battle/party_rules.h"
#include "characters/collection.h"
#include "characters/zukan_data.h"
#include "core/local_save.h"
#include "core/rules/evolution_level.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// The grey of a friend not hired yet.
constexpr std::uint32_t kUnhiredTint = 8947848;
constexpr double kEvolvedArtScale = 0.4;

std::string levelKey(int id) { return "friendLv" + std::to_string(id); }

void tintUnhired(const DisplayPtr& art, bool unhired) {
  if (art) art->tint = unhired ? std::optional<std::uint32_t>(kUnhiredTint) : std::nullopt;
}

}  // namespace

int Battle::friendLevel(int id) const { return save_.loadNumLocal(levelKey(id)); }

void Battle::updateFriendData() {
  rules::updateFriendData(_friendDataArray, [this](int id) { return friendLevel(id); });
  friendRowArt_.assign(_friendDataArray.size(), {});
  for (std::size_t k = 0; k < _friendDataArray.size(); ++k) {
    FriendRecord& f = _friendDataArray[k];
    f.getPrice = [this, k] { return rules::friendPrice(friendLevel(_friendDataArray[k].id), _friendDataArray[k].id); };
    f.onBtn = [this, k](const std::shared_ptr<Clip>&, double price) { onFriendBtn(k, price); };
    f.onBtnMAX = [this, k](const std::shared_ptr<Clip>& row) { onFriendBtnMAX(k, row); };
    f.update = [this, k](const std::shared_ptr<Clip>& row, int id) { updateFriendRow(k, row, id); };
    f.m = _p->child<Clip>("pos" + std::to_string(f.id));
  }
}

void Battle::setFriendLevel(std::size_t k, int lv) {
  FriendRecord& f = _friendDataArray[k];
  f.lv = lv;
  f.nowAtk = rules::friendPow(lv, f.id);
  // A hired friend stands in its slot and joins the attacks at its slot's next round.
  if (f.pos) f.pos->visible = lv > 0;
}

void Battle::onFriendBtn(std::size_t k, double price) {
  const int id = _friendDataArray[k].id;
  save_.addLocal("coin", -(std::isnan(price) ? rules::friendPrice(friendLevel(id), id) : price));
  setFriendLevel(k, static_cast<int>(save_.addLocal(levelKey(id))));
}

void Battle::onFriendBtnMAX(std::size_t k, const std::shared_ptr<Clip>& row) {
  // The levels are counted first and written once: no frame is drawn in between, so the result
  // is the same as buying them one by one.
  const int id = _friendDataArray[k].id;
  double coins = save_.loadLocal("coin").toNumber();
  if (std::isnan(coins)) coins = 0;
  const rules::LevelsBought bought =
      rules::buyFriendLevels(friendLevel(id), id, coins, [this] { return ui_.clock.sinceStartMs(); });
  if (bought.levels > 0) {
    save_.saveLocal("coin", bought.coinsLeft);
    setFriendLevel(k, static_cast<int>(save_.addLocal(levelKey(id), bought.levels)));
  }
  // However the buying ended (coins, the level cap or the time cap), the row, the coin lines,
  // the counter and the power text tell the truth, and coins still in flight stay quiet.
  if (auto max = row ? row->getChildByName("BtnLvMAX") : nullptr) max->visible = false;
  updateFriendRow(k, row, id);
  updateScrollCoin(bought.coinsLeft);
  updateCoinTxt();
  ++_coinUpdateCount;
  updateTapPow();
  sound_.SndSE("SE_soubi");
}

void Battle::updateFriendRow(std::size_t k, const std::shared_ptr<Clip>& row, int id) {
  const auto button = row ? row->child<Clip>("BtnOK") : nullptr;
  if (!button) return;  // the party slot, before the list has rows
  FriendRecord& f = _friendDataArray[k];
  if (id == 0) id = f.id;
  const int lv = friendLevel(id);
  const double price = rules::friendPrice(lv, id);
  f.nowAtk = rules::friendPow(lv, id);

  // From evolution level 100 on the row shows a character of the collection instead of the
  // friend, the same one as its party slot, chosen once per row.
  FriendRowArt& art = friendRowArt_[k];
  if (art.row.lock() != row) {
    art = {};
    art.row = row;
  }
  const auto chara = row->getChildByName("Chara");
  if (!art.isInit) {
    const double evoLv = rules::loadEvoLv(save_);
    if (const auto index = rules::partyCharaIndex(evoLv, static_cast<int>(k), ZukanData::_len)) {
      art.isInit = true;
      art.charaO = ZukanData::_allArray[*index];
      if (chara) chara->visible = false;
      art.chara2 = collection_.getMC_chara_body();
      art.chara2->gotoAndStop(art.charaO->frame);
      art.chara2->x = chara ? chara->x : 0;
      art.chara2->y = chara ? chara->y : 0;
      art.chara2->scaleX = art.chara2->scaleY = kEvolvedArtScale;
      row->addChildAt(art.chara2, chara ? row->getChildIndex(chara.get()) + 1 : 0);
      tintUnhired(art.chara2, lv == 0);
    }
  }
  const std::string& displayName = art.charaO ? art.charaO->name : f.charaName;
  if (art.charaO && lv > 0) tintUnhired(art.chara2, false);
  tintUnhired(chara, lv == 0);

  const bool affordable = price <= save_.loadLocal("coin").toNumber();
  button->gotoAndStop(!affordable ? 2 : lv == 0 ? 1 : 3);
  ui_.BtnOff(row, !affordable);
  if (auto max = row->getChildByName("BtnLvMAX")) max->visible = affordable && lv > 0;

  f.lv = lv;
  const rules::FriendRowTexts texts = rules::friendRowTexts(displayName, lv, id, price, _isEnglish);
  f.name3 = texts.dps;
  setRowText(row, "_txt", texts.name);
  setButtonText(button, texts.button);
  setRowText(row, "_txt3", texts.dps);
}

void Battle::updateAllFriendList() {
  for (FriendRecord& f : _friendDataArray) f.update(f.m, 0);
}

void Battle::showPartyPage() {
  links.around->showLargeBanner();
  tabType = "Friend";
  setTabState("Friend");
  _isScrollOn = true;
  friendListItems_.clear();
  for (std::size_t k = 0; k < _friendDataArray.size(); ++k) {
    const FriendRecord& f = _friendDataArray[k];
    auto item = std::make_shared<ScrollListItem>();
    item->lv = f.lv;
    item->frame = _friendCharaFrame[k];  // the friend as its party slot first shows it
    item->getPrice = f.getPrice;
    // The list draws a row when it builds it: from then on the friend's refreshes go to it.
    item->update = [this, k](const std::shared_ptr<Clip>& row) {
      _friendDataArray[k].m = row;
      _friendDataArray[k].update(row, 0);
    };
    item->onBtn = [this, k](const std::shared_ptr<Clip>& row) { _friendDataArray[k].onBtn(row, kNaN); };
    item->onBtnMAX = f.onBtnMAX;
    friendListItems_.push_back(std::move(item));
  }
  addScrollUI(
      ui_, *this, friendListItems_, [](ScrollListItem&, const std::shared_ptr<Clip>&) {}, "friendScrollPos", nullptr,
      3);
  if (!save_.loadLocal("friendUIViewCount").truthy()) {
    // Only its OK counts: closed otherwise, the hint comes again at the next opening.
    ui_.dialogs.showDialog1(_isEnglish ? "Hint\nIf you increase chara,\nYou can battle automatically!"
                                       : "ヒント\n仲間を増やせば、\nタップに加えて\n自動で戦ってくれるよ！",
                            [this] { save_.addLocal("friendUIViewCount"); });
  }
  if (auto zukan = ui_.rootMc->getChildByName("ZukanPanel")) zukan->visible = false;
  _p->visible = true;
  startGameBGM();
  frontShareButton();
}

void Battle::afterFriendPurchase() {
  updateAllFriendList();
  links.field->updateGachaKyara();
  updateTapPow();
}

}  // namespace pikorin
