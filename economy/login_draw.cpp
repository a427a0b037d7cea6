/*
 * Runs a free draw in a dialog that covers the battle: the first press picks and stores the prize,
 * a timed show then reveals it, and a later press leaves. Control goes from showLoginGacha through
 * onDraw to givePrize and playShow, whose last tween calls showPrize and then showEntries. The
 * press count, the prize and the ticket flag carry the state between these steps and are reset at
 * each opening. The number of a prize is also the suffix of its icon and text, so the enum, the
 * art and the show must keep one order.
 */
#include "economy/login_draw.h"

#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/random.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "core/ui/web_view_host.h"
#include "economy/economy.h"
#include "economy/login_draw_art.h"

namespace pikorin {

namespace {

using namespace login_draw_layout;
// The art adds its pieces to this same body frame; with another number the dialog would open
// without them.
constexpr int kBodyFrame = 3;
constexpr double kDrawButtonScale = 1.3;
// The show's timeline, in seconds of tween time.
constexpr double kIconStagger = 0.1;
constexpr double kFlySeconds = 0.8;
constexpr double kFlyArc = 300;  // the flight curves through a point this far above the start
constexpr double kShakeAfterLast = 0.3;
constexpr double kShrinkAfterShake = 0.91;
constexpr double kShrinkSeconds = 0.3;
constexpr double kGrowDelay = 0.2;
constexpr double kGrowSeconds = 0.7;
// Counted from the moment the machine is gone. Growing takes 0.2 + 0.7 = 0.9 s from there, so at
// 0.91 the move starts just after it and the two tweens do not both set the scale.
constexpr double kMoveAfterShrink = 0.91;
constexpr double kMoveSeconds = 0.5;
constexpr double kPrizeScale = 2;
constexpr double kPrizeTextScale = 1.1;

// RareTicket is 1 and selects Icon1 and Txt1, up to PetitTicket with 4. None is 0 and has no
// piece, so a prize must be drawn before this number is used for a name.
int prizeNumber(LoginDraw::Prize p) { return static_cast<int>(p); }

}  // namespace

LoginDraw::LoginDraw(LoginDrawContext context) : c_(context) {}

// The bounds are inclusive and tested in rising order. For an even random number from 0 to 1 the
// chances are about 1, 9, 10 and 80 percent.
LoginDraw::Prize LoginDraw::prizeOf(double r) {
  if (r <= 0.01) return Prize::RareTicket;
  if (r <= 0.1) return Prize::Drink;
  if (r <= 0.2) return Prize::MagicCircle;
  return Prize::PetitTicket;
}

// Gives null once the dialog is closed, so callers that use the result directly must run while it
// is open.
std::shared_ptr<Clip> LoginDraw::piece(const std::string& name) const {
  return body_ ? body_->child<Clip>(name) : nullptr;
}

void LoginDraw::showLoginGacha() {
  c_.web.endRanking();
  // Cleared on opening, before any press, so the flag no longer asks for a draw even if the run
  // ends with this dialog open.
  c_.save.saveLocal("isLoginGacha", false);
  c_.battle._isGameHD = false;
  c_.battle._p->visible = false;
  c_.ui.sound.startBGM("BGM_gacha", "BGM_gacha");
  if (box_) c_.ui.dialogs.closeBox(box_);
  box_ = c_.ui.library.make("MC_Dialog2");
  body_ = box_->child<Clip>("Body");
  addLoginDrawPieces(*body_, c_.isEnglish);
  c_.ui.dialogs.openBox(box_, kBodyFrame);
  // Drawn once into bitmaps: the show moves and scales them every frame, never redraws them.
  for (const char* still : {"Base", "Title", "Note", "Txt1", "Txt2", "Txt3", "Txt4", "Icon1", "Icon2", "Icon3", "Icon4",
                            "Gacha"})
    c_.ui.cache(body_->getChildByName(still));
  pressCount_ = 0;
  prize_ = Prize::None;
  isTicket_ = false;

  // Done before Btn2 is centred and enlarged below; showEntries calls ResetMat on the buttons
  // before it shows them.
  for (int k = 1; k <= 4; ++k) c_.ui.InitMat(piece("Btn" + std::to_string(k)));
  auto draw = piece("Btn2");
  Dialogs::CenteringTxt(draw->child<TextField>("_txt"), c_.isEnglish ? "Lottery!" : "ガチャる!");
  // Btn2 is built in the left column, but it is the only draw button visible at first and so moves
  // to the middle.
  draw->x = 0;
  draw->scaleX = draw->scaleY = kDrawButtonScale;
  for (const char* hidden : {"Btn1", "Btn3", "Btn4"}) piece(hidden)->visible = false;
  for (const char* name : {"Title", "Txt1", "Txt2", "Txt3", "Txt4"}) c_.ui.setLang(piece(name));

  std::weak_ptr<Clip> weak = box_;
  // Wraps each button's action so it runs only while this very box is open; a press that arrives
  // after closing or after a new opening is dropped. The weak pointer keeps a button from holding
  // its own box alive.
  const auto whileOpen = [this, weak](std::function<void()> action) {
    return [this, weak, action] {
      if (box_ && weak.lock() == box_) action();
    };
  };
  // The close button counts as a press too: used first, it draws the prize and starts the show,
  // and only the next press closes.
  c_.ui.Btn(box_->getChildByName("BtnClose"), whileOpen([this] { onDraw(true); }), true);
  c_.ui.Btn(draw, whileOpen([this] { onDraw(false); }));
  c_.ui.Btn(piece("Btn1"), whileOpen([this] {
              openEntry([this] {
                c_.economy.showShop();
                c_.economy.showWeponGacha();
                c_.battle._tab->visible = false;
              });
            }));
  // The coin entry is the shop's own coin row: a day whose coin draw is used shows that dialog
  // over the shop instead of a second draw.
  c_.ui.Btn(piece("Btn3"), whileOpen([this] {
              openEntry([this] {
                c_.economy.showShop();
                if (!c_.economy.openCoinGachaRow()) return;
                // The member is emptied before the function is called, so it cannot be run a
                // second time from there.
                if (c_.ui._disposeScroll) std::exchange(c_.ui._disposeScroll, nullptr)();
                c_.battle._tab->visible = false;
              });
            }));
  c_.ui.Btn(piece("Btn4"), whileOpen([this] {
              openEntry([this] {
                c_.economy.showEvoGacha();
                c_.battle._tab->visible = false;
              });
            }));
  c_.ui.updateHD();
}

// The first press draws, any later one leaves. Btn2 is hidden at once, which leaves just the close
// button during the show, and it is looked up before close() drops the body.
void LoginDraw::onDraw(bool isClose) {
  piece("Btn2")->visible = false;
  if (++pressCount_ > 1) {
    close();
    // After a ticket win Btn2 is the character entry and opens the shop. The close button, or OK
    // after another prize, brings the battle and its music back instead.
    if (isTicket_ && !isClose) {
      c_.economy.showShop(true);
    } else {
      c_.battle._isGameHD = true;
      c_.battle._p->visible = true;
      c_.battle.startGameBGM();
    }
    return;
  }
  c_.ui.sound.SndSE("SE_exp_tame", 50, 0.7);
  prize_ = prizeOf(c_.ui.random.next());
  givePrize();
  playShow();
}

// The prize is the player's from the press on: closing during the show keeps it.
void LoginDraw::givePrize() {
  switch (prize_) {
    case Prize::RareTicket:
      c_.save.addLocal("item_freeGacya", 1);
      isTicket_ = true;
      break;
    case Prize::Drink: c_.battle.updateDrink(1); break;
    case Prize::MagicCircle:
      c_.save.addLocal("item_mahouzin", 1);
      c_.battle.updateMahouzin();
      break;
    case Prize::PetitTicket:
      c_.save.addLocal("item_puchiGacya", 1);
      isTicket_ = true;
      break;
    case Prize::None: break;
  }
}

// Queues the whole show at once, with each delay counted from this call. The icons fly in, the
// machine shakes and shrinks away, and the winning icon, the same clip that flew in, grows from
// the machine's place and moves up.
void LoginDraw::playShow() {
  auto machine = piece("Gacha");
  c_.ui.InitMat(machine);
  for (int k = 1; k <= 4; ++k) {
    auto icon = piece("Icon" + std::to_string(k));
    piece("Txt" + std::to_string(k))->visible = false;
    c_.ui.T(icon, {{"x", machine->x},
                   {"y", machine->y},
                   {"d", kIconStagger * (k - 1)},
                   {"t", kFlySeconds},
                   {"tr", easeInBack},
                   {"be", Value::record({{"x", icon->x}, {"y", icon->y - kFlyArc}})},
                   {"st", TweenCall([this] { c_.ui.sound.SndSE("SE_jump"); })},
                   {"comp", TweenCall([this, icon, machine] {
                      // Hidden on landing; the winning icon is made visible again when its growth
                      // starts.
                      icon->visible = false;
                      c_.ui.Poyon(machine, 2, 1, 0.5);
                      c_.ui.sound.SndSE("SE_slot", 0, 0.6);
                    })}});
  }
  // The last icon starts at 0.3 s and lands at 1.1 s, so the shake begins at 1.4 s.
  const double shakeAt = kIconStagger * 3 + kFlySeconds + kShakeAfterLast;
  c_.ui.delayedCall(shakeAt, [this, machine] {
    c_.ui.sound.SndSE("SE_magic");
    c_.ui.Flash(machine);
    c_.ui.Shake(machine, 25, 0.8, "WH", 4);
    c_.ui.sound.stopBGM();
  });
  // 1.4 + 0.91 + 0.3 = 2.61 s. The prize then grows from 2.81 to 3.51 s and moves from 3.52 to
  // 4.02 s.
  const double goneAt = shakeAt + kShrinkAfterShake + kShrinkSeconds;
  c_.ui.T(machine, {{"s", 0}, {"d", shakeAt + kShrinkAfterShake}, {"t", kShrinkSeconds}});
  auto won = piece("Icon" + std::to_string(prizeNumber(prize_)));
  std::weak_ptr<Clip> weakWon = won;
  // The scale ends at 1 by way of 4, so the icon swells up before it settles.
  c_.ui.T(won, {{"s", 1},
                {"d", goneAt + kGrowDelay},
                {"t", kGrowSeconds},
                {"be", Value::record({{"scaleX", 4}, {"scaleY", 4}})},
                {"st", TweenCall([this, weakWon] {
                   if (auto w = weakWon.lock()) {
                     w->visible = true;
                     w->scaleX = w->scaleY = 0;
                   }
                   c_.ui.sound.SndSE("SE_1up");
                 })}});
  c_.ui.T(won, {{"x", 0},
                {"y", kPrizeShowY},
                {"s", kPrizeScale},
                {"d", goneAt + kMoveAfterShrink},
                {"t", kMoveSeconds},
                {"tr", easeOutExpo},
                {"st", TweenCall([this] { c_.ui.sound.SndSE("SE_clear"); })},
                {"comp", TweenCall([this] { showPrize(); })}});
}

void LoginDraw::showPrize() {
  auto won = piece("Icon" + std::to_string(prizeNumber(prize_)));
  auto txt = piece("Txt" + std::to_string(prizeNumber(prize_)));
  c_.ui.Flash(won);
  c_.ui.sound.SndSE("SE_syarara");
  txt->x = won->x;
  // The drop is doubled because the icon now stands at twice its size: -215 + 72 * 2 = -71.
  txt->y = won->y + kPrizeTextDrop * kPrizeScale;
  txt->scaleX = txt->scaleY = kPrizeTextScale;
  txt->visible = true;
  showEntries();
}

void LoginDraw::showEntries() {
  // Without a ticket there is no gacha to offer: Btn2 returns as a single OK button, and its press
  // is the second one, which leads back to the battle.
  if (!isTicket_) {
    auto ok = piece("Btn2");
    c_.ui.ResetMat(ok);
    ok->x = 0;
    Dialogs::CenteringTxt(ok->child<TextField>("_txt"), "OK");
    ok->visible = true;
    return;
  }
  struct Entry {
    const char* name;
    const char* en;
    const char* ja;
  };
  // The names must match the handlers set in showLoginGacha; Btn2 has no opener of its own and
  // reaches the shop through onDraw.
  const Entry entries[] = {
      {"Btn2", "<font size='30'>Let's\n<font color='#FFFF00'>Chara</font> Lottery!</font>",
       "<font size='38'><font color='#FFFF00'>キャラ</font>ガチャ</font>"},
      {"Btn1", "<font size='30'>Let's\n<font color='#FFFF00'>Wepon</font> Lottery!</font>",
       "<font size='38'><font color='#FFFF00'>武器</font>ガチャ</font>"},
      {"Btn3", "<font size='30'>Let's\n<font color='#FFFF00'>Coin</font> Lottery!</font>",
       "<font size='38'><font color='#FFFF00'>コイン</font>ガチャ</font>"},
      {"Btn4", "<font size='30'>Let's\n<font color='#FFFF00'>Evolution</font> Lottery!</font>",
       "<font size='38'><font color='#FFFF00'>進化</font>ガチャ</font>"}};
  for (const Entry& e : entries) {
    auto b = piece(e.name);
    c_.ui.ResetMat(b);
    Dialogs::CenteringTxt(b->child<TextField>("_txt"), c_.isEnglish ? e.en : e.ja);
    b->visible = true;
  }
}

// Dropping box_ also switches off the wrapped button actions. A second call does nothing.
void LoginDraw::close() {
  if (!box_) return;
  c_.ui.dialogs.closeBox(box_);
  box_.reset();
  body_.reset();
}

// Closes first, so the draw's box is gone before the shop or a gacha panel opens. The battle stays
// hidden on this path.
void LoginDraw::openEntry(const std::function<void()>& open) {
  close();
  open();
}

}  // namespace pikorin
