// The skill bar: eleven buttons low on the battle screen, each firing its skill when it is owned
// and its cooldown has run out. Cooldowns are stored goal times on the clock, so they run on
// while the app is closed.
#include <array>
#include <string>

#include "battle/battle.h"
#include "battle/skill_rules.h"
#include "core/local_save.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr double kBarX = -Toolkit::W2 + 100, kBarY = 268;  // in the battle screen
constexpr double kBarStartX = -28;
constexpr double kLabelTweenSeconds = 8'640'000;  // 100 days: the labels refresh for as long as the app runs

// The save keys of each skill, made once: the labels read them every frame.
struct WazaKeys {
  // Both arrays are indexed by id − 1, so skill 3 has its keys at place 2.
  std::array<std::string, rules::kSkillCount> lv, goal;
  WazaKeys() {
    for (int id = 1; id <= rules::kSkillCount; ++id) {
      lv[static_cast<std::size_t>(id - 1)] = "wazaLv" + std::to_string(id);
      goal[static_cast<std::size_t>(id - 1)] = "wazaGoalTime" + std::to_string(id);
    }
  }
};
const WazaKeys& keys() {
  static const WazaKeys k;
  return k;
}
// There is no range check here: an id outside 1 to kSkillCount would index past the array, so
// callers test validId first or pass the id of a button on the bar.
const std::string& lvKey(int id) { return keys().lv[static_cast<std::size_t>(id - 1)]; }
const std::string& goalKey(int id) { return keys().goal[static_cast<std::size_t>(id - 1)]; }

bool validId(int id) { return id >= 1 && id <= rules::kSkillCount; }

void showBg(const Clip& button, int frame) {
  if (auto bg = button.child<Clip>("Bg")) bg->gotoAndStop(frame);
}

}  // namespace

// The bound is the number of buttons collected so far, so before initWazaScrollX has run this
// gives null, and callers must test for it.
std::shared_ptr<SkillButton> Battle::wazaBtn(int id) const {
  if (id < 1 || id > static_cast<int>(_wazaBtns.size())) return nullptr;
  return _wazaBtns[static_cast<std::size_t>(id - 1)];
}

int Battle::wazaLv(int id) const { return validId(id) ? save_.loadNumLocal(lvKey(id)) : 0; }

// The goal time is milliseconds of the clock, beyond 32 bits: read as a full number.
double Battle::wazaGoal(int id) const { return validId(id) ? save_.loadLocal(goalKey(id)).toNumber() : kNaN; }

void Battle::initWazaScrollX() {
  auto holder = ui_.AD(_p, std::make_shared<Clip>(), kBarX, kBarY);
  holder->name = "WazaBar";
  // Frame 1 is the unowned look, so a skill sits on frame id + 1. The press handler takes the 1
  // off again: frame 4 leads back to skill 3.
  Value items = Value::list();
  for (int id = 1; id <= rules::kSkillCount; ++id)
    items.asList().push_back(Value::record({{"name", rules::kWazaNames[static_cast<std::size_t>(id - 1)]}, {"frame", id + 1}}));
  auto panel = ui_.addScrollUIX(
      items,
      [this](const Value& item) {
        if (auto button = wazaBtn(item.asRecord().get("frame").toInt32() - 1); button && button->btnCallBack)
          button->btnCallBack();
      },
      "skillScrollXPos", holder,
      [](const Value& item, const std::shared_ptr<Clip>& m) { m->gotoAndStop(item.asRecord().get("frame").toInt32()); },
      kBarStartX);
  _wazaBtns.clear();
  for (const auto& m : panel->_mcs)
    if (auto button = std::dynamic_pointer_cast<SkillButton>(m)) {
      // The id is the button's place in the panel's list. That list must keep the order of the
      // items, or a button would fire and store another skill.
      _wazaBtns.push_back(button);
      button->id = static_cast<int>(_wazaBtns.size());
      ui_.cache(button);  // drawn again only when its label, cover or picture changes
    }
}

void Battle::initWazaBtn() {
  for (std::size_t i = 0; i < _wazaBtns.size(); ++i) {
    SkillButton& button = *_wazaBtns[i];
    const bool owned = wazaLv(button.id) > 0;
    button.gotoAndStop(owned ? button.id + 1 : 1);
    if (i == 0) updateFirstButtonLook();
    ui_.setLang(button.getChildByName("Title"));
    if (owned) showBg(button, 2);
    // The callback is kept in the button it refers to, so a plain reference is enough; a shared
    // pointer here would make the button own itself and never be freed.
    button.btnCallBack = [this, &button] { btnCallBack(button); };
  }
}

void Battle::btnCallBack(SkillButton& button) {
  const bool owned = wazaLv(button.id) > 0;
  const bool ready = isValidWazaTime(button.id);
  const bool ok = owned && ready;
  auto self = std::static_pointer_cast<SkillButton>(button.shared_from_this());
  ui_.Flash(self, ok ? 2 : -1);
  sound_.SndSE(ok ? sound_._SE_select : sound_._SE_cancel);
  auto floatAbove = [&](const char* en, const char* ja) {
    ui_.animeTxtY(std::string("<font size='18'>") + (_isEnglish ? en : ja) + "</font>", ui_.getRootX(self),
                  ui_.getRootY(self) - 60, 0x0000FF, 1.6, -200, false, 2);
  };
  // Cooling is reported ahead of not being owned, and only while isValid is off; refreshWazaLabel
  // switches it on when it shows the ready label.
  if (!ready) {
    if (!button.isValid && _p->visible) floatAbove("Now Charging...", "スキルエネルギー\n充てん中です…");
  } else if (!owned && _p->visible) {
    floatAbove("Unacquired", "スキル\n未取得です");
  }
  // startWaza is given the frame number, not the id: skill 1 goes in as 2.
  if (ok) startWaza(button.id + 1, self);
}

void Battle::initWazaEvent() {
  const double now = server_.getNowTime();
  for (const auto& b : _wazaBtns) {
    const int id = b->id;
    if (!save_.isExistLocal(goalKey(id))) {
      save_.saveLocal(goalKey(id), now);
      showBg(*b, 2);
    }
    if (auto cover = b->getChildByName("Mask")) {
      ui_.InitMat(cover);
      // Moved up by its own height, the cover lies above the face, where its mask hides it.
      cover->y -= cover->height();
    }
    if (!save_.isExistLocal(lvKey(id)) || save_.loadLocal(lvKey(id)).isNull()) save_.saveLocal(lvKey(id), 0);
    // A stored goal that counts as false, such as 0, becomes 1, a moment long past on the
    // millisecond clock.
    if (!save_.loadLocal(goalKey(id)).truthy()) save_.saveLocal(goalKey(id), 1);
    // The tween works on an empty record and serves only to call back. It may outlast the bar, so
    // it holds the button weakly and does nothing once the button is gone.
    std::weak_ptr<SkillButton> weak = b;
    ui_.T(std::make_shared<Record>(), {{"t", kLabelTweenSeconds}, {"up", TweenCall([this, weak] {
                                         if (auto button = weak.lock()) refreshWazaLabel(*button);
                                       })}});
  }
}

void Battle::refreshWazaLabel(SkillButton& button) {
  const int id = button.id;
  const int level = wazaLv(id);
  const double goal = wazaGoal(id), now = server_.getNowTime();
  const bool ready = rules::isWazaReady(goal, now);
  switch (rules::wazaLabel(level, ready, button.isDoing)) {
    case rules::WazaLabel::Unowned: button.setLabel(rules::wazaLabelHtml(rules::WazaLabel::Unowned, 0, _isEnglish)); break;
    case rules::WazaLabel::Ready:
      // isValid makes this a one-time change: label and background are set when the cooldown ends,
      // not on every call, which would keep redrawing the cached button.
      if (!button.isValid) {
        button.isValid = true;
        button.setLabel(rules::wazaLabelHtml(rules::WazaLabel::Ready, 0, _isEnglish));
        showBg(button, 2);
      }
      break;
    case rules::WazaLabel::Running: break;  // the effect's own label stays
    case rules::WazaLabel::Cooling:
      // The label gets the milliseconds left: a goal of 65,000 at clock 60,000 passes 5,000.
      button.setLabel(rules::wazaLabelHtml(rules::WazaLabel::Cooling, goal - now, _isEnglish));
      break;
  }
}

void Battle::saveWazaTime(int id, double offsetMs) {
  if (validId(id)) save_.saveLocal(goalKey(id), rules::wazaGoalTime(id, server_.getNowTime(), offsetMs));
}

bool Battle::isValidWazaTime(int id) const { return rules::isWazaReady(wazaGoal(id), server_.getNowTime()); }

void Battle::showSkillOwned(int id) {
  // The button moves to its owned frame first, because the first skill's Body belongs to that
  // frame.
  if (auto button = wazaBtn(id)) button->gotoAndStop(id + 1);
  if (id == 1) updateFirstButtonLook();
}

void Battle::updateFirstButtonLook() {
  auto button = wazaBtn(1);
  if (auto body = button ? button->child<Clip>("Body") : nullptr)
    body->gotoAndStop(save_.loadLocal("item_double_sword").truthy() ? 2 : 1);
}

}  // namespace pikorin
