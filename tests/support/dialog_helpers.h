#pragma once
// Reaching into the dialogs the way a player does: tapping their parts on the screen.

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"

#include "core/game_root.h"

namespace pikorin::testing {

// A part of a dialog or overlay by name: on the clip itself, else in its Body.
inline DisplayPtr dialogPart(const std::shared_ptr<Clip>& box, std::string_view name) {
  if (!box) return nullptr;
  if (auto direct = box->getChildByName(name)) return direct;
  auto body = box->child<Clip>("Body");
  return body ? body->getChildByName(name) : nullptr;
}

// Where an object's origin is on the screen.
inline Point screenPoint(const DisplayPtr& obj) { return obj->localToGlobal({0, 0}); }

// A press and a release on the screen at the object's origin.
inline void tapOn(GameRoot& root, const DisplayPtr& obj) {
  const Point p = screenPoint(obj);
  root.ui.stage->pointerDown(p);
  root.ui.stage->pointerUp(p);
}

// A press and release delivered to the object itself, as for a part covered by another dialog.
inline void pressDirectly(const DisplayPtr& obj) {
  for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
    obj->deliver(PointerEvent{type, screenPoint(obj), obj.get(), obj.get()});
}

// The messages of the dialogs open on the root, bottom first; with tallOnly, only those in the
// tall box of showDialog1Long.
inline std::vector<std::string> openDialogTexts(const GameRoot& root, bool tallOnly = false) {
  std::vector<std::string> texts;
  for (const auto& child : root.ui.rootMc->children()) {
    if (!child->name.starts_with("MC_Dialog")) continue;
    auto body = as<Clip>(child)->child<Clip>("Body");
    auto txt = body ? body->child<TextField>("_txt") : nullptr;
    auto base = body ? body->getChildByName("Base") : nullptr;
    if (tallOnly && !(base && base->height() >= 700)) continue;
    if (txt) texts.push_back(txt->text());
  }
  return texts;
}

// Presses a button of the top dialog and runs frames until it has acted.
inline void answerTopDialog(GameRoot& root, ManualClock& clock, std::string_view button) {
  if (!root.ui.dialogs.dialog) return;
  pressDirectly(dialogPart(root.ui.dialogs.dialog, button));
  for (int i = 0; i < 12; ++i) {
    clock.advance(1000.0 / 60);
    root.frame();
  }
}

// The intro a first run opens over the finished battle, as its dialog reads.
inline std::string introDialogText(bool english) {
  return english ? "If you tap and get party,\nYou can defeat big monster!\nAim stage 100!"
                 : "タップと仲間の力で\n巨大な敵を倒してね！\n目指せ、ステージ100！";
}

// Closes the name screen a first run opens, keeping the random name, as a player in a hurry does;
// the battle and its intro follow. False (and nothing pressed) when the screen is not open.
inline bool closeFirstRunNameScreen(GameRoot& root, ManualClock& clock) {
  const auto& screen = root.ranking.nameSetting;
  if (!screen->visible) return false;
  pressDirectly(screen->getChildByName("BtnClose"));
  for (int i = 0; i < 12; ++i) {
    clock.advance(1000.0 / 60);
    root.frame();
  }
  return true;
}

// Answers the first run's intro with its OK (closing the name screen before it), as a player does
// first, so a test of other dialogs starts from a free screen. False (and nothing pressed) when
// the intro is not the top dialog.
inline bool answerIntroDialog(GameRoot& root, ManualClock& clock) {
  closeFirstRunNameScreen(root, clock);
  const auto txt = as<TextField>(dialogPart(root.ui.dialogs.dialog, "_txt"));
  if (!txt || (txt->text() != introDialogText(true) && txt->text() != introDialogText(false))) return false;
  answerTopDialog(root, clock, "BtnOK");
  return true;
}

}  // namespace pikorin::testing
