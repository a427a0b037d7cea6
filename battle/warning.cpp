// The blinking warning before a boss or a trial, during which the battle stands still, and the
// small helpers the battle shares: a random number in a range and the collection lookups.
#include <limits>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "battle/stage_rules.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// Four fades of 0.8 s each: in, out, in, out.
constexpr int kFades = 4;
// From this stage on the third press on the battle screen cuts the warning short.
constexpr int kFirstStageToSkip = 11;
constexpr int kPressesToSkip = 3;

}  // namespace

void Battle::showWarning(int frame, std::function<void()> callBack) {
  _isWarning = true;
  for (const char* name : {"New", "BtnSiren"})
    if (auto clip = _p->getChildByName(name)) clip->visible = false;
  _enemyHP = _enemyHpMax = std::numeric_limits<double>::max();
  if (auto name = text("enemyName_txt")) name->setText("????");
  auto gauge = _p->child<Container>("Gauge");
  for (const char* bar : {"Mask", "Mask2"})
    if (auto mask = gauge->getChildByName(bar)) {
      ui_.RT(mask);
      mask->scaleX = 1;
    }
  if (_p->visible) sound_.stopBGM();
  auto warning = child("Warning");
  ui_.RT(warning);
  warning->gotoAndStop(frame);
  ui_.setLang(warning->getChildByName("Body"));
  warning->visible = true;
  warning->alpha = 0;

  // A new warning leaves the old one's end call for ever unrun.
  warningEnded_ = std::make_shared<bool>(false);
  warningCallBack_ = std::move(callBack);
  warningStep_ = std::make_shared<std::function<void(int, double)>>();
  std::weak_ptr<std::function<void(int, double)>> weakStep = warningStep_;
  const std::shared_ptr<bool> ended = warningEnded_;
  *warningStep_ = [this, ended, weakStep](int counter, double target) {
    const auto running = weakStep.lock();  // the end may let the step go while it runs
    if (*ended) return;
    auto w = child("Warning");
    ui_.HD(w);
    if (counter >= kFades) {
      endWarning();
      return;
    }
    if (target == 1 && _isGameHD) sound_.SndSE("VO_warning");
    ui_.T(w, {{"a", target}, {"d", 0.1}, {"t", 0.7}, {"tr", easeNone}, {"comp", TweenCall([weakStep, counter, target] {
                if (auto next = weakStep.lock()) (*next)(counter + 1, 1 - target);
              })}});
  };
  (*warningStep_)(0, 1);

  warningPresses_ = 0;
  if (remWarningBtn) remWarningBtn();
  const ListenerId id = _p->on(PointerEventType::Press, [this, ended](const PointerEvent&) {
    if (_stageNo < kFirstStageToSkip || *ended) return;
    if (++warningPresses_ >= kPressesToSkip) endWarning();
  });
  remWarningBtn = [this, id] {
    _p->off(PointerEventType::Press, id);
    remWarningBtn = nullptr;
  };
}

void Battle::endWarning() {
  if (!warningEnded_ || *warningEnded_) return;
  _isWarning = false;
  auto warning = child("Warning");
  warning->visible = false;
  ui_.RT(warning);
  *warningEnded_ = true;
  if (auto callBack = std::exchange(warningCallBack_, nullptr)) callBack();
  if (remWarningBtn) remWarningBtn();
  warningStep_.reset();
}

double Battle::Rad3(double a, double b) { return a + (b - a) * random_.next(); }

bool Battle::isExistChara(int frame) const { return save_.loadNumLocal("chara" + std::to_string(frame)) > 0; }

CharaRef Battle::getNotYetChara() {
  return rules::getNotYetChara(rules::EnemyPages::fromZukanData(), random_,
                               [this](int frame) { return isExistChara(frame); });
}

}  // namespace pikorin
