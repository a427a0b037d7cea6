// What the weapon, coin and evolution panels share: opening one over the hidden battle, closing
// it back to the shop, and the ticket buttons that draw without gems.
#include <algorithm>
#include <utility>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"
#include "economy/economy.h"
#include "economy/gacha_art.h"
#include "economy/gacha_panel_art.h"

namespace pikorin {

std::shared_ptr<Clip> Economy::openGachaPanel(int layout) {
  _isGacya = true;
  auto panel = ui_.library.make("MC_Dialog2");
  auto body = panel->child<Clip>("Body");
  body->gotoAndStop(2);
  addGachaPanelButtons(*panel, _isE);
  body->addFrameChild(makeGachaLayout(static_cast<GachaLayout>(layout)), 2);
  ui_.AD(ui_.rootMc, panel, Toolkit::W2, Toolkit::H2);
  return panel;
}

void Economy::closeGachaPanel(std::shared_ptr<Clip>& panel) {
  if (panel) ui_.RM(std::exchange(panel, nullptr));
  battle_._tab->visible = true;
  _isGacya = false;
  showShop();
}

void Economy::wireTicketButtons(const std::shared_ptr<Clip>& body,
                                const std::function<void(bool isPuchi, int len, std::function<void()>)>& draw) {
  ui_.Btn(body->getChildByName("BtnPuchi"), [this, draw] {
    const int n = save_.loadNumLocal("item_puchiGacya");
    if (n <= 0) return;
    const int len = std::min(n, 6);
    draw(true, len, [this, len] { save_.addLocal("item_puchiGacya", -len); });
  });
  // The one-card ticket goes when its card is made, like every other payment, so a run ended
  // during the animation keeps it.
  ui_.Btn(body->getChildByName("BtnOK2"), [this, draw] {
    if (save_.loadNumLocal("item_freeGacya") <= 0) return;
    draw(false, 1, [this] { save_.addLocal("item_freeGacya", -1); });
  });
  ui_.Btn(body->getChildByName("BtnOK3"), [this, draw] {
    if (save_.loadNumLocal("item_freeGacya6") <= 0) return;
    draw(false, 6, [this] { save_.addLocal("item_freeGacya6", -1); });
  });
}

}  // namespace pikorin
