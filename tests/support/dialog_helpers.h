#pragma once
// Reaching into the dialogs the way a player does: tapping their parts on the screen.

#include <string_view>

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
  root.stage->pointerDown(p);
  root.stage->pointerUp(p);
}

// A press and release delivered to the object itself, as for a part covered by another dialog.
inline void pressDirectly(const DisplayPtr& obj) {
  for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
    obj->deliver(PointerEvent{type, screenPoint(obj), obj.get(), obj.get()});
}

}  // namespace pikorin::testing
