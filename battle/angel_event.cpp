/*
 * Runs a repeating cycle: a hidden angel waits out a delay, flies across the root, and has the
 * next flight scheduled when it is out. A tap replaces the rest of that flight: the chest falls,
 * bursts and gives its reward, and the next flight is scheduled after that. The reward is a buff
 * written into the battle's fields, coins paid at once, or an ad offer whose chest pays later. One
 * angel clip serves all the visits, so whatever a tap changes on it has to be undone before it
 * shows again. initAngelEvent must come first, because the flight and tap steps use the clip
 * without checking for it.
 */
#include "battle/angel_event.h"

#include <cmath>

#include "battle/battle.h"
#include "battle/skill_rules.h"
#include "core/local_save.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// The flight, in the root's design space: in at the top left, zigzagging over the upper half of
// the screen, out at the top right.
constexpr double kStartX = -50, kStartY = -50;
constexpr double kEndX = 790, kEndY = -150;
constexpr double kFlightSeconds = 10;
constexpr double kAngelScale = 0.7;
// The chest hangs at y 58, so it falls 494 units here, which is about 346 on the root at the
// angel's scale of 0.7.
constexpr double kChestFallY = 552;  // where the dropped chest lands, in the angel's own space
// Seconds from the burst to setAngerTimer, which then adds its own delay of one to three minutes.
constexpr double kNextFlightAfterChest = 1;
constexpr double kAdChestDelay = 5;  // the ad's loading time before its chest comes

Value flightPath() {
  Value path = Value::list();
  for (auto [x, y] : {std::pair{700.0, 280.0}, {-60.0, 180.0}, {700.0, 130.0}, {-60.0, 80.0}})
    path.asList().push_back(Value::record({{"x", x}, {"y", y}}));
  return path;
}

// A chest bursting open: it swells to three times its size while it fades out.
TweenOptions burst(TweenCall then) {
  return {{"d", 0.1}, {"t", 0.5}, {"s", 3}, {"a", 0},
          {"be", Value::record({{"scaleX", 0}, {"scaleY", 0}, {"alpha", 2}})},
          {"tr", easeInQuad}, {"comp", std::move(then)}};
}

struct ChestLabel {
  const char* en;
  const char* ja;
};
// Takes only kinds 1 to 4, stored at index 0 to 3. Coins (5) would read past the table, so
// openBuffChest handles that kind before asking for a label.
const ChestLabel& chestLabel(rules::ChestKind kind) {
  static const ChestLabel labels[] = {
      {"auto tap", "分身"}, {"critical-up", "クリティカル率上昇"}, {"speed-up", "攻撃速度上昇"}, {"damage-up", "DMG2倍！"}};
  return labels[static_cast<int>(kind) - 1];
}

}  // namespace

AngelEvent::AngelEvent(AngelContext context) : c_(context) {}

std::string AngelEvent::coinWord() const { return c_.isEnglish ? "coin" : "コイン"; }

void AngelEvent::initAngelEvent() {
  _takaraMc = c_.ui.library.make("MC_angel");
  c_.ui.AD(c_.ui.rootMc, _takaraMc, kStartX, kStartY, kAngelScale);
  c_.ui.InitMat(_takaraMc->getChildByName("Takara"));
  _takaraMc->on(PointerEventType::Press, [this](const PointerEvent&) { onAngelPress(); });
  // Both counts must be zero before the timer starts: flight 0 is the one with the fixed delay of
  // 30 seconds.
  angelCount = takaraCount = 0;
  setAngerTimer();
}

// Flight 0 draws no random number, since its delay is fixed. Later ones do: a draw of 0.5 gives 60
// + 120 * 0.5 = 120 seconds.
double AngelEvent::getNextAngelDelay(int n) { return rules::nextAngelDelay(n, n == 0 ? 0 : c_.random.next()); }

// The delay is part of the flight's tween, so waiting and flying are one step, and its completion
// calls this method again. The count goes up for every scheduled flight, whether or not the angel
// is then shown.
void AngelEvent::setAngerTimer() {
  const double d = getNextAngelDelay(angelCount);
  ++angelCount;
  _takaraMc->visible = false;
  c_.ui.BtnOff(_takaraMc);
  c_.ui.XY(_takaraMc, kStartX, kStartY);
  c_.ui.T(_takaraMc, {{"x", kEndX},
                      {"y", kEndY},
                      {"d", d},
                      {"t", kFlightSeconds},
                      {"tr", easeInOutQuad},
                      {"be", flightPath()},
                      {"st", TweenCall([this] {
                         // When the test fails the flight still runs its ten seconds, unseen and
                         // with its button off, and the next one follows as usual.
                         if (passesShowTest()) showAngel();
                       })},
                      {"comp", TweenCall([this] { setAngerTimer(); })}});
}

// Asked once per flight, at its start. The angel stays away during a continue offer, outside the
// battle view, and while a list, a dialog or the gacha is up.
bool AngelEvent::passesShowTest() const {
  const Battle& b = c_.battle;
  return !b._isContinue && b._p->visible && !c_.ui._disposeScroll && !c_.ui._scrollCoin_txt && !c_.ui.dialogs.dialog &&
         !b.links.around->isGacya();
}

void AngelEvent::showAngel() {
  c_.ui.BtnOn(_takaraMc);
  _takaraMc->visible = true;
  // A tap on an earlier visit hid the figure, so it is shown again here.
  if (auto chara = _takaraMc->getChildByName("Chara")) chara->visible = true;
  if (auto chest = _takaraMc->getChildByName("Takara")) {
    // The chest of an earlier visit lies where it burst: it hangs from the angel again.
    chest->y = chest->pose.dy;
    // The burst left the chest transparent and three times its size.
    chest->alpha = 1;
    chest->scaleX = chest->scaleY = 1;
  }
  _takaraMc->x = kStartX;
  _takaraMc->y = kStartY;
  // It only moves while it flies: drawn once, at the size it shows.
  c_.ui.cache(_takaraMc, false);
  c_.ui.HD(_takaraMc);
  c_.ui.HD(c_.battle.sirenPanel());
  c_.sound.SndSE("SE_itemGet");
}

// Turns the flying angel into a falling chest. The guard and the button going off first let one
// visit give one chest, however often it is tapped.
void AngelEvent::onAngelPress() {
  if (!_takaraMc->visible || !_takaraMc->mouseEnabled) return;
  c_.ui.BtnOff(_takaraMc);
  c_.sound.SndSE("SE_heart");
  if (auto chara = _takaraMc->getChildByName("Chara")) chara->visible = false;
  // The cached picture has to go before the chest moves, or the angel would still be drawn as it
  // was in flight.
  c_.ui.cacheOff(_takaraMc);
  c_.ui.RT(_takaraMc);
  auto chest = _takaraMc->getChildByName("Takara");
  if (!chest) return;
  c_.ui.T(chest, {{"y", kChestFallY}, {"t", 1}, {"tr", easeOutBounce}, {"comp", TweenCall([this, chest] {
                    c_.ui.cache(chest);
                    c_.ui.T(chest, burst([this] { afterBurst(); }));
                  })}});
}

// The count is raised before offersAd reads it, so the first chest counts as 1. The reward is
// handed out before the timer call, because setAngerTimer moves the angel back to its start and a
// buff chest reads its place from the clip.
void AngelEvent::afterBurst() {
  if (auto chest = _takaraMc->getChildByName("Takara")) c_.ui.cacheOff(chest);
  ++takaraCount;
  if (offersAd()) confirmRewardBanner();
  else openBuffChest();
  c_.ui.delayedCall(kNextFlightAfterChest, [this] { setAngerTimer(); });
}

bool AngelEvent::offersAd() {
  const Battle& b = c_.battle;
  const rules::AdOfferState state{b.links.around->msSinceLastBanner(), b.isBoss(), b._stageNo, takaraCount};
  // The random number is drawn only when an offer is possible. The second chest offers at 0.33,
  // the third at 0.5, later ones at 0.55.
  return rules::adOfferPossible(state) && c_.random.next() < rules::adOfferChance(takaraCount);
}

void AngelEvent::confirmRewardBanner() {
  // Drawn once and carried along, so the chest pays exactly what the dialog promised. With 100
  // gold and a draw of 0.5 it is 100 * ceil(10.5) = 1100 coins.
  const double reward = rules::adRewardCoins(c_.battle.getNowEnemyGold(), c_.random.next());
  const std::string r = numberToText(reward);
  const std::string msg =
      c_.isEnglish ? "If you see an advertisement,\nYou can get \n<font color='#FFFF00' size='29'>" + r +
                         "coin</font>!\n<font size='18'>\n※You can not get later.</font>"
                   : "CMを10秒見ると今なら\n<font color='#FFFF00' size='29'>コイン" + r +
                         "枚</font>\nプレゼント！<font size='18'>\n※あとではできません</font>";
  c_.ui.dialogs.showDialog2(
      msg,
      [this, reward] {
        c_.battle.links.around->showLargeBanner(false, true, 1, true);
        c_.ui.dialogs.showLoader();
        // The chest comes whether or not an ad could be shown.
        c_.ui.delayedCall(kAdChestDelay, [this, reward] {
          c_.ui.dialogs.endLoader();
          addCmTakara(reward);
        });
      },
      {}, true, "GET!", c_.isEnglish ? "CANCEL" : "あきらめる");
}

void AngelEvent::addCmTakara(double reward) {
  auto chest = c_.ui.library.make("MC_takara");
  c_.ui.AD(c_.battle._p, chest, 0, 100, 1.5);
  // The handler is stored on the chest itself; a shared pointer in it would make the clip own
  // itself and never be freed.
  std::weak_ptr<Clip> weak = chest;
  chest->on(PointerEventType::Press, [this, weak, reward](const PointerEvent&) {
    auto mc = weak.lock();
    if (!mc || !mc->mouseEnabled) return;
    c_.save.addLocal("cmRewards", reward);
    // Off before the burst, so a second tap cannot pay again.
    c_.ui.BtnOff(mc);
    openTakara(mc, reward);
  });
}

void AngelEvent::openTakara(const std::shared_ptr<Clip>& chest, double reward) {
  c_.sound.SndSE("SE_magic");
  // Read now, because the coins start from here once the burst is over.
  const double x = chest->x, y = chest->y;
  c_.ui.TR(chest, burst([this, x, y, reward] { spreadCoin(x, y, reward, 10, 1.5, true); }));
}

void AngelEvent::openBuffChest() {
  const auto kind = rules::chestKind(c_.random.next());
  const double sec = rules::chestSeconds(c_.random.next());
  if (kind == rules::ChestKind::Coins) {
    setTakaraCommon(coinWord(), kind, sec);
    return;
  }
  const ChestLabel& label = chestLabel(kind);
  setTakaraCommon(c_.isEnglish ? label.en : label.ja, kind, sec);
}

void AngelEvent::setTakaraCommon(const std::string& label, rules::ChestKind kind, double sec) {
  Battle& b = c_.battle;
  Toolkit& ui = c_.ui;
  const auto chest = _takaraMc->getChildByName("Takara");
  const double stageX = chest ? ui.getRootX(chest) : Toolkit::W2, stageY = chest ? ui.getRootY(chest) : Toolkit::H2;
  // The floating text is placed in root coordinates, the coins and the countdown in those of the
  // battle view, so both pairs are kept.
  const double x = stageX - ui.getRootX(b._p), y = stageY - ui.getRootY(b._p);
  if (kind == rules::ChestKind::Coins) {
    const double coins = rules::chestCoins(b.getNowEnemyGold(), c_.random.next());
    if (b._p->visible)
      ui.animeTxtY("<font size='24' color='#FFFF00'>+" + numberToText(coins) + coinWord() + "</font>", stageX, stageY,
                   0xFF0000, 2.2, -280, false, 2);
    spreadCoin(x, y, coins, 4);
    return;
  }
  // Kinds 1 to 4 carry the numbers of the battle's timed skills, so the number finds the matching
  // field.
  const int type = static_cast<int>(kind);
  // A running skill of the same kind hands its rest over to the chest.
  double* skillLimit = b.timedLimitField(type);
  // A 9 second chest opened with 6 seconds of the skill left runs for 15. Everything below uses
  // this sum.
  sec += *skillLimit;
  *skillLimit = 0;
  // One start time for the label and the auto tap's end test, so both count from the same moment.
  const double startMs = ui.clock.sinceStartMs();
  c_.sound.SndSE("SE_magic");
  setCountDown(label, sec, startMs, x, y + 30);
  switch (kind) {
    case rules::ChestKind::AutoTap:
      b.startBunsinGiri([&ui, startMs, sec] { return ui.clock.sinceStartMs() - startMs > sec * 1000; },
                        rules::kChestTapsPerSecond);
      break;
    case rules::ChestKind::CriticalUp: {
      // Not a number means no bonus is running: the rate is then tripled, from 1/16 to 3/16 at the
      // starting value. Otherwise the base rate gains the power of skill 3 at its level, in
      // percent.
      b._criticalRate2 = std::isnan(b._criticalRate2) ? 3 * b._criticalRate
                                                       : b._criticalRate + rules::wazaPower(3, b.wazaLv(3)) / 100;
      // The end call remembers this count and does nothing if it has been raised since, so an old
      // timer cannot cut a newer effect short. Speed and damage work the same way.
      const int gen = ++b._criticalRate2Count;
      ui.delayedCall(sec, [this, gen] {
        if (c_.battle._criticalRate2Count != gen) return;
        c_.battle._criticalRate2 = Battle::kNaN;
        endBuffText("<font size='20'>end critical up</font>", "<font size='20'>クリティカル上昇終了</font>");
      });
      break;
    }
    case rules::ChestKind::SpeedUp: {
      // The rate multiplies the cycle times, so 0.3 makes a 10 second cycle last 3; the end call
      // restores 1.
      b.updateAttackSpeed(rules::kChestSpeedRate);
      const int gen = ++b._friendSpeedCount;
      ui.delayedCall(sec, [this, gen] {
        if (c_.battle._friendSpeedCount != gen) return;
        c_.battle.updateAttackSpeed(1);
        endBuffText("<font size='20'>end speed-up</font>", "<font size='20'>攻撃速度上昇終了</font>");
      });
      break;
    }
    case rules::ChestKind::DamageUp: {
      b._attackDamageRate = rules::kChestDamageRate;
      const int gen = ++b._attackDamageRateCount;
      ui.delayedCall(sec, [this, gen] {
        if (c_.battle._attackDamageRateCount != gen) return;
        c_.battle._attackDamageRate = Battle::kNaN;
        endBuffText("<font size='20'>end damage-up</font>", "<font size='20'>ダメージ2倍終了</font>");
      });
      break;
    }
    // Coins returned above; the case only completes the switch.
    case rules::ChestKind::Coins: break;
  }
}

void AngelEvent::endBuffText(const char* en, const char* ja) { c_.battle.floatCentre(c_.isEnglish ? en : ja); }

void AngelEvent::setCountDown(const std::string& label, double sec, double startMs, double x, double y) {
  Toolkit& ui = c_.ui;
  const bool en = c_.isEnglish;
  // Shared, because the update call has to change the number it captured.
  auto shown = std::make_shared<int>(rules::countDownSeconds(sec, 0));
  auto clip = ui.addTxt(c_.battle._p, rules::countDownHtml(label, *shown, en), x, y);
  std::weak_ptr<TextField> weakTxt = clip->child<TextField>("_txt");
  // Typeset again only when the whole seconds change, not every frame.
  ui.TR(clip, {{"t", sec}, {"up", TweenCall([&ui, weakTxt, shown, label, sec, startMs, en] {
                 // Fractions are cut off: 10 seconds with 300 ms gone leave 9.7 and read 9.
                 const int s = rules::countDownSeconds(sec, ui.clock.sinceStartMs() - startMs);
                 auto txt = weakTxt.lock();
                 if (s == *shown || !txt) return;
                 *shown = s;
                 Dialogs::CenteringTxt(txt, rules::countDownHtml(label, s, en));
               })}});
}

// The whole amount is saved before any clip flies, and every clip carries the same final balance.
// The clips are only for show, so count does not change what is paid.
void AngelEvent::spreadCoin(double x, double y, double coins, int count, double sizeRate, bool isTxt) {
  Battle& b = c_.battle;
  const double balance = b.saveCoin(coins);
  for (int i = 0; i < count; ++i)
    b.addCoinMc(i, std::floor(balance), 0, x, y, 60 * sizeRate, 250 * sizeRate, 0.7 * sizeRate);
  const auto siren = b.sirenPanel();
  // Leaves out only the text; the coins are already paid and flying.
  if (!isTxt || !b._p->visible || (siren && siren->visible)) return;
  c_.ui.animeTxtY("<font size='26' color='#FFFF00'>+" + numberToText(coins) + coinWord() + "</font>",
                  c_.ui.getRootX(b._p) + x, c_.ui.getRootY(b._p) + y, 0xFF0000, 2.2, -280, false, 2);
}

}  // namespace pikorin
