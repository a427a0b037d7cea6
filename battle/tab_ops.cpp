// The tab bar: seven tabs, each a button whose action opens its page; Home, Me and Friend keep
// the battle in view, the others cover it while it goes on underneath.
#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "battle/tab_bar.h"

namespace pikorin {

namespace {

// These types keep `_p` visible and set `_isGameHD`, which lets the hits in `attackTap` and
// `setDamageTxt` be heard.
bool isBattleTab(const std::string& type) { return type == "Home" || type == "Me" || type == "Friend"; }

}  // namespace

// A type other than Home and Ranking, even an unknown one, gets the place in a page header.
SharePlace sharePlaceOf(const std::string& type) {
  if (type == "Home") return {566, 39.15, 0.78};
  if (type == "Ranking") return {32, 30, 0.8};  // whole on the screen: our button is wider
  return {610, 34.5, 0.75};
}

void Battle::initTab() {
  BtnTab("BtnHome", "Home", [this] { showHome(); });
  BtnTab("BtnMe", "Me", [this] { showMe(); });
  BtnTab("BtnFriend", "Friend", [this] { showPartyPage(); });
  BtnTab("BtnShop", "Shop", [this] { links.shop->showShop(); });
  BtnTab("BtnZukan", "Zukan", [this] { links.zukan->showZukan(); });
  BtnTab("BtnMulti", "Multi", [this] { links.multi->showMulti(); });
  BtnTab("BtnRanking", "Ranking", [this] { links.ranking->showRanking(); });
  ui_.setLang(_tab->getChildByName("TxtMulti"));
}

// Wires one tab. A press first closes the trial panel; on the tab already chosen it does nothing
// more. Otherwise it clears away the old page, records the new tab, runs `action`, and settles the
// battle's visibility last.
void Battle::BtnTab(const std::string& button, const std::string& type, std::function<void()> action) {
  ui_.Btn(_tab->getChildByName(button), [this, type, action] {
    if (auto siren = sirenPanel()) siren->visible = false;
    if (tabType == type) return;
    ui_.HD(_p->getChildByName("Mahouzin"));
    // The member is emptied before the disposer runs, so a disposer that leads back to this check
    // cannot be run twice.
    if (ui_._disposeScroll) {
      const auto dispose = std::exchange(ui_._disposeScroll, nullptr);
      dispose();
    }
    if (auto rooms = ui_.rootMc->getChildByName("Multi")) rooms->visible = false;
    if (auto book = ui_.rootMc->getChildByName("ZukanPanel")) book->visible = false;
    // These run on every change to another tab, whether or not that page was the one open, so both
    // must cope with having nothing to leave.
    if (type != "Ranking") links.ranking->leaveRankingTab();
    if (type != "Shop") links.shop->leaveShopTab();
    // Set before `action`, so that the page being opened already sees its own type in `tabType`.
    setTabState(type);
    _isGameHD = isBattleTab(type);
    action();
    // After `action`, so that this choice overrides what the page did to `_p`.
    _p->visible = true;
    _isScrollOn = false;
    if (type == "Zukan") _p->visible = false;
    if (!isBattleTab(type)) {
      if (auto setting = ui_.rootMc->getChildByName("Setting")) ui_.RM(setting);
      _p->visible = false;
    }
    // Placed once the page is open, since this also brings the button to the front, above what the
    // page has just added.
    placeShareButton(type);
    daily_.checkLoginGacha();
    ui_.updateHD();
  });
}

// Dims all the tiles, then lights one, so at most one is lit whatever the state before. The type
// is stored even when it has no tile.
void Battle::setTabState(const std::string& type) {
  for (const char* t : kTabTypes)
    if (auto bg = _tab->child<Clip>(std::string("Bg") + t)) bg->gotoAndStop(2);
  if (auto chosen = _tab->child<Clip>("Bg" + type)) chosen->gotoAndStop(1);
  tabType = type;
}

void Battle::placeShareButton(const std::string& type) {
  auto share = ui_.rootMc->getChildByName("BtnShare");
  if (!share) return;
  const SharePlace place = sharePlaceOf(type);
  share->x = place.x;
  share->y = place.y;
  share->scaleX = share->scaleY = place.scale;
  // The book has a share button of its own.
  share->visible = type != "Zukan";
  ui_.dialogs.bringToFrontUnderDialogs(share);
}

// Changes x alone; the height and scale stay as the last `placeShareButton` left them.
void Battle::frontShareButton() {
  constexpr double kListPageX = 580;  // beside the lists' headers
  if (auto share = ui_.rootMc->getChildByName("BtnShare")) {
    ui_.dialogs.bringToFrontUnderDialogs(share);
    share->x = kListPageX;
  }
}

void Battle::showHome() {
  links.around->showLargeBanner();
  _p->visible = true;
  startGameBGM();
  initShiren();
  initMahouzin();
  // Tested before the count goes up, so the footer banner comes at counts 0, 5, 10 and so on.
  if (_showHomeCount % 5 == 0) links.around->showFooterBanner();
  ++_showHomeCount;
}

}  // namespace pikorin
