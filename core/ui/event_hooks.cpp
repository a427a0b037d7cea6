// The screen-wide input hooks: whether the pointer is held anywhere, and the four replaceable
// calls one owner (the open vertical list) follows presses, releases, moves and frames with.
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// Runs a hook through a copy: the hook may clear or replace its own field while it runs.
void runHook(const std::function<void()>& hook) {
  if (!hook) return;
  const std::function<void()> call = hook;
  call();
}

}  // namespace

void Toolkit::initEventCom() {
  // Screen listeners run after the object under the pointer had the event, so a button's own
  // press comes before _mouseDown and its own release while _isDown is still true.
  stage->addScreenListener(PointerEventType::Press, [this](const PointerEvent&) {
    _isDown = true;
    runHook(_mouseDown);
  });
  stage->addScreenListener(PointerEventType::Release, [this](const PointerEvent&) {
    _isDown = false;
    runHook(_mouseUp);
  });
  stage->addScreenListener(PointerEventType::Move, [this](const PointerEvent& e) {
    const bool overContent = e.target && e.target != stage.get();
    if (_isDown && overContent) runHook(_mouseMove);
  });
  stage->addFrameListener([this] { runHook(_enterFrame); });
}

std::function<void()> Toolkit::ownHooks(ScreenHooks hooks) {
  const std::uint64_t owner = ++hookOwner_;
  _mouseDown = std::move(hooks.mouseDown);
  _mouseUp = std::move(hooks.mouseUp);
  _mouseMove = std::move(hooks.mouseMove);
  _enterFrame = std::move(hooks.enterFrame);
  return [this, owner] {
    if (hookOwner_ != owner) return;  // another owner took the hooks since: they are its own now
    _mouseDown = _mouseUp = _mouseMove = _enterFrame = nullptr;
  };
}

}  // namespace pikorin
