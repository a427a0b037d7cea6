// The continue offer after a boss ran out of time: ten seconds to spend a drink (or a gem for
// five drinks) on 21 more seconds against the same boss, while the battle stands still. The drink
// counter on the battle screen lives here too.
#include <cmath>
#include <utility>

#include "battle/battle.h"
#include "battle/continue_art.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr double kOfferSec = 10;
constexpr int kDrinksForAGem = 5;

// The seconds left, the whole part large and the tenth small: 7.3 s is "7<font size='30'>.3</font>".
std::string countText(double count) {
  const std::string fixed = toFixed(std::max(0.0, count), 1);
  const auto dot = fixed.find('.');
  return fixed.substr(0, dot) + "<font size='30'>." + fixed.substr(dot + 1) + "</font>";
}

void writeLabel(const std::shared_ptr<Clip>& button, const std::string& html) {
  Dialogs::CenteringTxt(button->child<TextField>("_txt"), html);
}

}  // namespace

void Battle::showContinue(std::function<void()> callBackContinueSkip) {
  if (save_.loadLocal("isHideContinue").truthy()) {
    callBackContinueSkip();
    return;
  }
  continueSkip_ = std::move(callBackContinueSkip);
  _isContinue = true;
  startGameBGM();
  auto mc = ui_.library.make("MC_continue");
  if (_continueMc) ui_.RM(_continueMc);
  _continueMc = mc;
  ui_.AD(_p, mc, kContinueX, kContinueY);

  mc->vars.set("count", kOfferSec);
  auto count = mc->child<TextField>("count_txt");
  Dialogs::CenteringTxt(count, "10");
  ui_.animeCircleGauge(mc->child<Container>("Gauge"), kOfferSec, {});
  std::weak_ptr<Clip> weak = mc;
  ui_.T(mc, {{"count", 0},
             {"t", kOfferSec},
             {"tr", easeNone},
             {"up", TweenCall([weak, count] {
                if (auto m = weak.lock()) Dialogs::CenteringTxt(count, countText(m->vars.get("count").toNumber()));
              })},
             {"comp", TweenCall([this, weak] {
                if (weak.lock() == _continueMc) end_continue(false);
              })}});

  mc->child<TextField>("title_txt")->setHtmlText("CONTINUE?");  // centred where the art puts it
  auto msg = mc->child<TextField>("msg_txt");
  msg->setHtmlText(_isEnglish ? "If you use super drink,\nyou can battle 20sec additionally.\n\n<font size='18'>If you "
                                "choice hide, \nyou can visible continue again setting page.</font>"
                              : "タボビタン1本で20秒間\nつづきから戦えます\n\n<font "
                                "size='18'>※CONTINUEを非表示にした場合、\n設定画面から表示にできます。</font>");
  msg->x = -msg->width() / 2;
  wireContinueButtons(mc);
}

void Battle::wireContinueButtons(const std::shared_ptr<Clip>& mc) {
  auto ok = mc->child<Clip>("BtnOK"), cancel = mc->child<Clip>("BtnCancel");
  auto retire = mc->child<Clip>("BtnRetire"), hide = mc->child<Clip>("BtnRetire2");
  writeLabel(ok, _isEnglish ? "<font size='24'>CONTINUE\n<font size='20'>1 super drink</font></font>"
                            : "<font size='24'>CONTINUE\n<font size='20'>※ﾀﾎﾞﾋﾞﾀﾝ1本</font></font>");
  writeLabel(cancel, "CANCEL");
  writeLabel(retire, "SKIP");
  writeLabel(hide, _isEnglish ? "<font size='24'>Hide\nContinue</font>" : "<font size='24'>CONTINUE\n非表示</font>");

  // A button's action comes 180 ms after its press: by then the offer may have ended.
  std::weak_ptr<Clip> weak = mc;
  auto current = [this, weak] {
    auto m = weak.lock();
    return m && m == _continueMc ? m : nullptr;
  };
  ui_.Btn(ok, [this, current] {
    auto m = current();
    if (!m) return;
    stopContinueCount(m);
    if (!(save_.loadLocal("item_drink").toNumber() > 0)) {
      showDrinkOffer(m);
      return;
    }
    updateDrink(-1);
    end_continue(true);
  });
  ui_.Btn(
      cancel,
      [this, current, cancel] {
        if (auto m = current()) {
          cancel->visible = false;
          stopContinueCount(m);
        }
      },
      true);
  ui_.Btn(
      retire,
      [this, current] {
        if (current()) end_continue(false);
      },
      true);
  ui_.Btn(
      hide,
      [this, current] {
        if (!current()) return;
        end_continue(false);
        save_.saveLocal("isHideContinue", true);
      },
      true);
  ui_.Btn(
      mc->getChildByName("BtnClose"),
      [this, current] {
        if (current()) end_continue(false);
      },
      true);
}

void Battle::stopContinueCount(const std::shared_ptr<Clip>& mc) {
  ui_.RT(mc);
  ui_.RT(mc->getChildByName("Gauge"));
}

void Battle::showDrinkOffer(const std::shared_ptr<Clip>& mc) {
  const int g = save_.loadNumLocal("gem");
  const std::string gemLine = g - 1 < 0 ? ""
                                        : "<font size='30'>\n </font><font size='22'>" +
                                              std::string(_isEnglish ? "Gem " : "タボー石 ") + std::to_string(g) + "→" +
                                              std::to_string(g - 1) + (_isEnglish ? "" : "個") + "</font>";
  const std::string msg =
      _isEnglish ? "Super dink is not exist.\nYou can buy and use <font color='#FFFF00'>super drink</font>\nfrom "
                   "gem.\n<font color='#FFFF00'>5drinks 1Gem</font>"
                 : "<font color='#FFFF00'>タボビタンD</font>がありませんタボー石で\n購入してコンティニューしますか？\n<font "
                   "color='#FFFF00'>5本 1タボー石</font>";
  std::weak_ptr<Clip> weak = mc;
  ui_.dialogs.showDialog2("<font size='28'>" + msg + gemLine + "</font>", [this, weak] {
    links.gems->consumeGem(
        100,
        [this, weak](const GemDeduction&) {
          save_.addLocal("item_drink", kDrinksForAGem);
          // The drinks are paid whatever became of the offer; one is used only while it is up.
          if (auto m = weak.lock(); m && m == _continueMc) {
            updateDrink(-1);
            end_continue(true);
          } else {
            updateDrink();
          }
          // The gem goes right after this callback: the forced upload waits for the next frame,
          // so the backup never holds a gem the player no longer has. (A tween delay of 0 would
          // run at once, inside this callback.)
          ui_.startTimer(0, [this] { links.backup->sendAllData(true); });
        },
        "item_drink", true);
  });
}

void Battle::end_continue(bool continued) {
  _isContinue = false;
  if (_continueMc) {
    stopContinueCount(_continueMc);
    ui_.RM(_continueMc);
    _continueMc.reset();
  }
  startGameBGM();
  auto skip = std::exchange(continueSkip_, nullptr);
  if (continued)
    setExtendBossTime();
  else if (skip)
    skip();
}

}  // namespace pikorin
