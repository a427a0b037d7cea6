// Helper players: before a trial the player picks another player from the game server's list
// (or a placeholder until it has answered); four seconds after the pick the helper jumps in and
// strikes the trial boss once with a multiple of the player's Super Slash.
#include <cmath>
#include <utility>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/server_answers.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr double kHelperX = 0, kHelperY = 40;
constexpr double kNameBelowFoot = 28;
constexpr double kJumpDelaySec = 3, kJumpSec = 1;
constexpr double kJumpEndY = -100, kJumpTopY = -800;
constexpr double kStrikeShake = 50;

}  // namespace

// Adds to the end of the list, so the stray helper comes after the players already in it.
void Battle::addHelperNoneBtn() { _helperArray.push_back(rules::strayHelper()); }

// Only sends the request. The list changes later, in readHelperReply(), so a list opened before
// then shows what _helperArray holds at that time.
void Battle::loadHelper() {
  const std::string& devKey = device_.getDevRealID();
  const RunFlags flags = server_.runFlags();
  auto form = std::make_shared<Record>();
  form->set("uid", save_.loadLocal("uid").toText());
  form->set("dev_key", devKey);
  form->set("devType", device_.isIOS() ? "ios" : "android");
  form->set("devInfo", device_.getAnalitcsUID());
  // The name field also carries stage, coins, device key and app version as one text, for example
  // "Name /stageNo=12 /coin=500_real_" and then the key and version.
  form->set("userName", save_.loadLocal("userName").toText() + " /stageNo=" + std::to_string(_stageNo) +
                            " /coin=" + save_.loadLocal("coin").toText() + "_real_" + devKey +
                            " /ver=" + device_.getAppVersion());
  form->set("lang", flags.lang);
  server_.loadTxt(
      server_._DOMAIN + "api/helper/helper.php",
      [this](const std::string& text, int status) { readHelperReply(text, status); }, nullptr, form);
}

// A failed status, an error answer or a reply without helpers leaves the present list as it was. A
// good reply replaces the whole list, so the stray helper has to be added again.
void Battle::readHelperReply(const std::string& text, int status) {
  if (!isSuccessStatus(status) || isServerError(text)) return;
  std::vector<rules::HelperLine> helpers = rules::readHelperReply(text, collection_.getMC_chara_body()->totalFrames());
  if (!helpers.empty()) {
    _helperArray = std::move(helpers);
    addHelperNoneBtn();
  }
  ui_.updateHD();
}

// Builds one row per helper in the order of _helperArray, which lets a pick find its helper by the
// row's index. startSirenBattle runs only when a helper is picked, not when the list opens.
void Battle::showParty(std::function<void()> startSirenBattle) {
  helperListItems_.clear();
  for (const rules::HelperLine& helper : _helperArray) {
    auto item = std::make_shared<ScrollListItem>();
    const double rate = rules::powRate(helper.rank);
    item->frame = helper.frame;
    item->bodyFrame = helper.bodyFrame;
    // No coin is charged: a pick only asks for a balance of one coin.
    item->getPrice = [] { return 1.0; };
    // The finished text is captured by value, so a row can be redrawn without looking into
    // _helperArray, which may have changed since.
    item->update = [text = rules::helperRowText(helper, rate, _isEnglish)](const std::shared_ptr<Clip>& row) {
      if (auto txt = row->child<TextField>("_txt")) txt->setHtmlText(text);
      // A helper is picked, not levelled: the row shows no level-max button.
      for (const char* name : {"_txt3", "BtnLvMAX"})
        if (auto c = row->getChildByName(name)) c->visible = false;
      for (const char* name : {"_txt", "BtnOK"})
        if (auto c = row->getChildByName(name)) row->addChild(c);
    };
    item->onBtn = [](const std::shared_ptr<Clip>&) {};
    helperListItems_.push_back(std::move(item));
  }
  addScrollUI(
      ui_, *this, helperListItems_,
      [this, start = std::move(startSirenBattle)](ScrollListItem& item, const std::shared_ptr<Clip>&) {
        // The array can be replaced or shortened while the list is open, so the index is checked
        // before use.
        if (item.i < 0 || static_cast<std::size_t>(item.i) >= _helperArray.size()) return;
        // A copy, not a reference: the entry is erased from the array further down while its uid
        // is still being compared.
        const rules::HelperLine picked = _helperArray[static_cast<std::size_t>(item.i)];
        start();
        // The pointer is emptied before the list is closed, so code run by the closing already
        // sees no open list. correctEnemyCoin() also hides its text while this is set.
        if (auto dispose = std::exchange(ui_._disposeScroll, nullptr)) dispose();
        addHelper(picked, rules::powRate(picked.rank));
        // A helper helps once per list; the stray one is always there.
        if (!picked.isNone)
          std::erase_if(_helperArray, [&picked](const rules::HelperLine& h) { return h.uid == picked.uid; });
      },
      "helperScrollPos", nullptr, 7, false, 0);
  ui_.updateHD();
}

// Puts the helper on the battle screen and leaves the rest to one tween, whose end removes the
// clip and strikes. The rate is passed on by value, so the strike doesn't need the helper's entry
// any more.
void Battle::addHelper(const rules::HelperLine& helper, double rate) {
  auto clip = collection_.getMC_chara_body();
  clip->name = "Helper";
  ui_.AD(_p, clip, kHelperX, kHelperY);
  clip->gotoAndStop(helper.frame);
  if (auto body = clip->child<Clip>("Body")) body->gotoAndStop(helper.bodyFrame);
  ui_.BtnOff(clip);
  auto name = ui_.addTxt(clip, "<font size='24' color='#000000'><b>" + helper.name + "</b></font>", 0, 0);
  // Half the width to the left centres the name on the clip: a name 120 wide starts at -60.
  name->x = -name->width() / 2;
  name->y = ui_.BottomSize(clip) + kNameBelowFoot;
  ui_.Edge(name, 3);
  ui_.cache(clip);
  // The callbacks must not keep the clip alive. If it has gone by the end of the jump, the strike
  // still happens.
  std::weak_ptr<Clip> weak = clip;
  ui_.T(clip, {{"d", kJumpDelaySec},
               {"t", kJumpSec},
               {"s", clip->scaleX / 2},
               {"y", kJumpEndY},
               {"be", Value::record({{"y", kJumpTopY}})},
               {"tr", easeOutInQuad},
               {"st", TweenCall([this, weak] {
                  sound_.SndSE("SE_jump");
                  if (auto c = weak.lock()) ui_.HD(c);
                })},
               {"comp", TweenCall([this, weak, rate] {
                  if (auto c = weak.lock()) ui_.RM(c);
                  helperStrike(rate);
                })}});
}

void Battle::helperStrike(double rate) {
  // The slash is worked out at the moment of the strike, not of the pick, so a change in the
  // player's power during the wait counts.
  const double slash = getCyougiriDMG(0, save_.loadLocal("item_double_sword").truthy());
  // The slash is rounded up before it is multiplied: 1000.2 at a rate of 2.5 gives 1001 × 2.5 =
  // 2502.5, so 2503.
  const double damage = roundHalfUp(rate * std::ceil(slash));
  ui_.Shake(_p, kStrikeShake);
  setDamageTxt(damage, 0, -100);
  ui_.FlashCol(enemyBody(), 0xFF0000, 0.1);
  sound_.SndSE("SE_bom_big");
  auto bom = child("Bom");
  ui_.RT(bom);
  ui_.HD(bom);
  // The last burst ended hidden at scale 0, so both are set back before the clip is used again.
  bom->visible = true;
  bom->scaleX = bom->scaleY = 1;
  // The burst pulses, then shrinks away.
  std::weak_ptr<Clip> weakBom = bom;
  // The pulse takes 0.8 s and the shrinking 0.3 s, so the clip is hidden about 1.1 s after the
  // strike.
  ui_.T(bom, {{"s", 1.3}, {"t", 0.8}, {"tr", easeOutElastic}, {"comp", TweenCall([this, weakBom] {
               if (auto b = weakBom.lock()) ui_.T(b, {{"s", 0}, {"t", 0.3}, {"comp", TweenCall([weakBom] {
                                                        if (auto end = weakBom.lock()) end->visible = false;
                                                      })}});
             })}});
  // Only this text is left out when the battle screen is hidden; the damage has been passed on
  // above in either case.
  if (_p->visible)
    ui_.animeTxtY("<font size='30' color='#FF8800'>" + addComma(damage, true, _isEnglish) + " DMG</font>",
                  Toolkit::W2, Toolkit::H2, 3342336, 3, -400, false, 3);
}

}  // namespace pikorin
