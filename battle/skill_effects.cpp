// What a skill does when it fires: the Super Slash, and the timed skills of 20 s (auto tap,
// critical chance, party speed, damage, gold per tap) with the cover sliding off their button.
// The shop skills' strikes are in strike_skills.cpp.
#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/battle.h"
#include "battle/round_up.h"
#include "battle/skill_rules.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// The two end texts are null together: startTimedWaza tests endEn alone before it picks a
// language.
struct TimedTexts {
  const char* startEn;
  const char* startJa;
  const char* endEn;  // none: the skill says its end itself
  const char* endJa;
};

// By id: 2 auto tap, 3 critical, 4 speed, 5 damage, 6 gold rush.
const TimedTexts& timedTexts(int id) {
  static const TimedTexts texts[] = {
      {"Start <font color='#FFFF00'>auto tap</font>", "<font color='#FFFF00'>影分身</font>発動！", nullptr, nullptr},
      {"<font color='#FFFF00'>Increase critical rate</font>", "<font color='#FFFF00'>クリティカル率上昇！</font>",
       "<font size='20'>end Increase\ncritical rate</font>", "<font size='20'>クリティカル率上昇終了</font>"},
      {"<font color='#FFFF00'>Start speed-up!</font>", "<font color='#FFFF00'>攻撃速度上昇！</font>",
       "<font size='20'>end speed-up</font>", "<font size='20'>攻撃速度上昇終了</font>"},
      {"<font color='#FFFF00'>increse damage!</font>", "<font color='#FFFF00'>攻撃力上昇！</font>発動！",
       "<font size='20'>end increase damage.</font>", "<font size='20'>攻撃力上昇終了</font>"},
      {"<font color='#FFFF00'>Start gold rush!</font>", "<font color='#FFFF00'>ゴールドラッシュ</font>発動！",
       "<font size='20'>end gold rush</font>", "<font size='20'>ゴールドラッシュ終了</font>"},
  };
  // There is no range check. startWaza passes ids 2 to 6, so id 4 reads row 2; a further timed
  // skill needs its row in id order.
  return texts[id - 2];
}

constexpr double kBunsinCheckSeconds = 0.3;  // the clone's dance, after which the end is checked

}  // namespace

// Nothing floats while `_p` is hidden, though the effect that asked for the text still starts or
// ends as usual.
void Battle::floatCentre(const std::string& html) {
  if (_p->visible) ui_.animeTxtY(html, Toolkit::W2, Toolkit::H2, 0x0000FF, 2.2, -280, false, 2);
}

// Without a button, the one of skill frame − 1 is looked up (frame 5 finds skill 4). From there
// the button's own id decides, so a caller that passes a button has its frame ignored. The
// background and isValid change before the effect starts, whichever skill it is.
void Battle::startWaza(int frame, std::shared_ptr<SkillButton> m, bool isMahouzin) {
  if (!m) m = wazaBtn(frame - 1);
  if (!m) return;
  const int id = m->id;
  const int level = wazaLv(id);
  if (auto bg = m->child<Clip>("Bg")) bg->gotoAndStop(1);
  m->isValid = false;
  // A magic-circle firing skips the save, so the skill's stored time stays as it was.
  if (!isMahouzin) saveWazaTime(id);
  switch (id) {
    case 1: startCyougiri(level, m); break;
    case 2: case 3: case 4: case 5: case 6: startTimedWaza(id, level, m); break;
    case 7: case 8: case 9: fallingStrike(id); break;
    case 10: startHyakkiYakou(); break;
    case 11: startOee(); break;
    default: break;
  }
}

// `type` is the timed skill's id − 1, not the id: the critical skill is id 3 and type 2. The
// address is returned because the cover's callbacks keep writing the seconds left there, so the
// Battle must outlive them.
double* Battle::timedLimitField(int type) {
  switch (type) {
    case 1: return &_nowWazaAutoLimit;
    case 2: return &_nowWazaCriticalLimit;
    case 3: return &_nowWazaKasokuLimit;
    case 4: return &_nowWazaMountLimit;
    default: return nullptr;  // the gold rush keeps no count
  }
}

// Announces a skill and, for types 1 to 5, runs its 20 seconds on the button. The sliding cover is
// also the timer: its end clears the seconds left and isDoing, then calls onEnd, which puts the
// battle's values back. Type 0 stops after the text and sound, so the Super Slash never shows as
// running.
void Battle::setWazaCommon(int type, const std::string& text, const std::shared_ptr<SkillButton>& m,
                           std::function<void()> onEnd) {
  floatCentre("<font size='44' color='#00FFFF'>" + text + "</font>");
  sound_.SndSE("SE_magic");
  if (type == 0) return;
  auto cover = m->getChildByName("Mask");
  if (cover) {
    // Back to the resting place, since a re-fire can find the cover halfway down.
    cover->y = cover->pose.dy;
    // "sec" falls from 20 to 0 beside the slide, and the linear easing keeps it equal to real
    // seconds: after 5 s it reads 15 and the cover is a quarter of its height down.
    cover->vars.set("sec", rules::kTimedSkillSeconds);
    double* limit = timedLimitField(type);
    // Weak pointers keep the callbacks from owning the cover or the button. If the button is gone
    // at the end, the count is still cleared and onEnd still runs.
    std::weak_ptr<DisplayObject> weakCover = cover;
    std::weak_ptr<SkillButton> weakButton = m;
    // A re-fire of the same skill takes this tween over, and with it the end: the old end never runs.
    ui_.T(cover, {{"y", cover->pose.dy + cover->height()},
                  {"sec", 0},
                  {"t", rules::kTimedSkillSeconds},
                  {"tr", easeNone},
                  {"up", TweenCall([weakCover, limit] {
                     if (auto c = weakCover.lock(); c && limit) *limit = c->vars.get("sec").toNumber();
                   })},
                  {"comp", TweenCall([weakButton, limit, onEnd = std::move(onEnd)] {
                     if (limit) *limit = 0;
                     if (auto b = weakButton.lock()) b->isDoing = false;
                     if (onEnd) onEnd();
                   })}});
  }
  // The running markup has no time in it, so the 0 for the milliseconds left is ignored.
  m->setLabel(rules::wazaLabelHtml(rules::WazaLabel::Running, 0, _isEnglish));
  m->isDoing = true;
}

// Each case sets one battle value from the skill's power and hands setWazaCommon the step that
// undoes it. kNaN stands for "no effect running" in the critical, damage and gold values; the
// attack speed goes back to rate 1 instead.
void Battle::startTimedWaza(int id, int level, const std::shared_ptr<SkillButton>& m) {
  const TimedTexts& texts = timedTexts(id);
  const std::string start = _isEnglish ? texts.startEn : texts.startJa;
  const std::string end = texts.endEn ? (_isEnglish ? texts.endEn : texts.endJa) : "";
  const double power = rules::wazaPower(id, level);
  switch (id) {
    case 2: {
      const double startedAt = server_.getNowTime();
      setWazaCommon(1, start, m, nullptr);
      // The end is measured on the clock, so a pause stretches the 20 s by one check at most.
      startBunsinGiri([this, startedAt] { return server_.getNowTime() - startedAt > rules::kTimedSkillMs; }, 7);
      break;
    }
    case 3:
      // The power is in percentage points: 25 adds 0.25. The sum starts from _criticalRate, not
      // from _criticalRate2, so firing again during the effect does not stack.
      _criticalRate2 = _criticalRate + power / 100;
      ++_criticalRate2Count;
      setWazaCommon(2, start, m, [this, end] {
        _criticalRate2 = kNaN;
        floatCentre(end);
      });
      break;
    case 4:
      ++_friendSpeedCount;
      // The rate is the inverse of the power: 200 gives 0.5, and the end restores 1.
      updateAttackSpeed(100 / power);
      setWazaCommon(3, start, m, [this, end] {
        updateAttackSpeed(1);
        floatCentre(end);
      });
      break;
    case 5:
      // The power is a bonus on top of the full damage: 50 gives a factor of 1.5. getCyougiriDMG
      // passes this factor on, so a Super Slash during the effect is stronger too.
      _attackDamageRate = 1 + power / 100;
      ++_attackDamageRateCount;
      setWazaCommon(4, start, m, [this, end] {
        _attackDamageRate = kNaN;
        floatCentre(end);
      });
      break;
    case 6:
      // Here the power is the whole factor, not a bonus: 300 gives 3, where the damage skill would
      // make 4 of it.
      _attackGoldRate = power / 100;
      setWazaCommon(5, start, m, [this, end] {
        _attackGoldRate = kNaN;
        floatCentre(end);
      });
      break;
    default: break;
  }
}

// Level 0 stands for the level the player now has in skill 1.
double Battle::getCyougiriDMG(int lv, bool isDouble) const {
  return rules::cyougiriDamage(_tapPow, lv == 0 ? wazaLv(1) : lv, _attackDamageRate, isDouble);
}

void Battle::startCyougiri(int level, const std::shared_ptr<SkillButton>& m) {
  setWazaCommon(0, _isEnglish ? "<font color='#FFFF00'>Super Slash!!</font>" : "<font color='#FFFF00'>超斬り</font>発動！",
                m, nullptr);
  slash("Cyougiri", level);
  if (!save_.loadLocal("item_double_sword").truthy()) return;
  std::weak_ptr<SkillButton> weak = m;
  ui_.delayedCall(0.8, [this, weak, level] {
    if (auto button = weak.lock())
      setWazaCommon(0, _isEnglish ? "<font color='#FFFF00'>DOUBLE!</font>" : "<font color='#FFFF00'>2刀流！</font>発動！",
                    button, nullptr);
    slash("Cyougiri2", level);
  });
}

// The name is kept as a bare pointer through the delay, so it must be a string that lives on, such
// as the literals passed by startCyougiri.
void Battle::slash(const char* clipName, int level) {
  ui_.delayedCall(0.5, [this, clipName, level] {
    // Worked out when the blow lands, not at the press, so a damage skill that starts or ends in
    // that half second counts. The HP is taken off even when `_p` is hidden; only the number is
    // left out.
    const double damage = getCyougiriDMG(level);
    updateEnemyHP(-damage);
    if (_p->visible)
      ui_.animeTxtY("<font size='55' color='#FFFF00'>" + numberToText(rules::roundUp(damage)) + " DMG</font>", Toolkit::W2,
                    Toolkit::H2, 0xFF0000, 3.2, -500, false, 4);
    sound_.SndSE("SE_bom_big");
    damageEnemy(0.6, 180);
    if (auto clip = _p->getChildByName(clipName)) {
      clip->visible = true;
      const double flip = clip->scaleX < 0 ? -1 : 1;  // the second slash is drawn mirrored
      clip->scaleX = flip * _scale;
      clip->scaleY = _scale;
      ui_.HD(clip);
      ui_.Flash(clip);
      std::weak_ptr<DisplayObject> weak = clip;
      ui_.T(clip, {{"s", 0}, {"t", 0.5}, {"tr", easeInBack}, {"comp", TweenCall([weak] {
                     if (auto c = weak.lock()) c->visible = false;
                   })}});
    }
    ui_.Shake(ui_.rootMc);
  });
}

// Starts two loops side by side: animeBunsin dances the clone and tests isEndLimit, while the
// chain on _bunsinAnime taps countPerSec times a second and never looks at the limit. The taps
// stop when animeBunsin finds the end and clears the chain. countPerSec must be above 0, as it
// divides; 7 gives a tap about every 0.143 s.
void Battle::startBunsinGiri(std::function<bool()> isEndLimit, double countPerSec) {
  auto bunsin = _p->getChildByName("Bunsin");
  if (bunsin) {
    bunsin->visible = true;
    bunsin->scaleX = bunsin->scaleY = 1;
    ui_.HD(bunsin);
    ui_.RT(bunsin);
  }
  // A chain left from an earlier firing has to go before the new one starts, or both would tap at
  // once.
  ui_.RT(_bunsinAnime);
  animeBunsin(isEndLimit);
  const double rate = rules::bunsinTapRate(rules::wazaPower(2, wazaLv(2)), countPerSec);
  // Each link holds the chain; removing the record's tweens drops the last link and so the chain.
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, rate, countPerSec, weakStep = std::weak_ptr<std::function<void()>>(step)] {
    // The function knows itself only weakly, because a shared pointer to itself would be a cycle
    // that is never freed. The lock succeeds on the first call since the local `step` is still
    // alive; later the pending link's callback holds it.
    auto self = weakStep.lock();
    if (!self) return;
    ui_.T(_bunsinAnime, {{"t", 1 / countPerSec},
                         {"st", TweenCall([this, rate] { attackTap(false, rate); })},
                         {"comp", TweenCall([self] { (*self)(); })}});
  };
  (*step)();
}

// One pass of the dance, which calls itself again until isEndLimit is true. With passes of 0.3 s
// and a limit of 20 s, the pass ending near 19.8 s goes on and the one near 20.1 s ends it.
void Battle::animeBunsin(std::function<bool()> isEndLimit) {
  auto bunsin = _p->getChildByName("Bunsin");
  if (!bunsin) return;
  if (!isEndLimit()) {
    Value path = Value::list();
    for (double x : {-200, 200, 200, -200, 200, -200}) path.asList().push_back(Value::record({{"x", x}}));
    ui_.T(bunsin, {{"x", 0},
                   {"t", kBunsinCheckSeconds},
                   {"be", path},
                   {"tr", easeOutElastic},
                   {"comp", TweenCall([this, isEndLimit] { animeBunsin(isEndLimit); })}});
    return;
  }
  // The taps stop here, before the clone shrinks away, so none land during its 0.7 s exit.
  ui_.RT(_bunsinAnime);
  if (_p->visible)
    ui_.animeTxtY(_isEnglish ? "<font size='20'>end auto tap</font>" : "<font size='20'>分身終了</font>", Toolkit::W2,
                  Toolkit::H2, 0x0000FF, 2.2, -280, false, 2);
  std::weak_ptr<DisplayObject> weak = bunsin;
  ui_.T(bunsin, {{"s", 0}, {"t", 0.7}, {"be", Value::record({{"scaleX", 3.5}, {"scaleY", 3.5}})}, {"comp", TweenCall([weak] {
                   if (auto b = weak.lock()) b->visible = false;
                 })}});
}

// Restarts each friend's attack animation at the new rate, so the same call serves the start and
// the end of the speed skill. Slot names must be "pos" and a number, because the digits are read
// from the fourth character on.
void Battle::updateAttackSpeed(double speedRate) {
  for (std::size_t k = 0; k < _friendPosMcs.size(); ++k) {
    const auto& slot = _friendPosMcs[k];
    ui_.RT(slot);
    // A slot's probe number is its name's: "pos1" is probe 0.
    const int probe = std::atoi(slot->name.c_str() + 3) - 1;
    // Both numbers are needed: k is the slot's place in the list and probe comes from its name, so
    // the two may differ.
    animeFriend(k, probe, speedRate);
  }
  links.field->updateGachaKyaraSpeed(speedRate);
}

}  // namespace pikorin
