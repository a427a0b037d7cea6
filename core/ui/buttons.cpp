// Buttons: every tap target flashes, sounds, stops taking input and acts 180 ms later on the
// one-shot timer, so it also acts while tweens are paused; a held button can repeat.
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr double kActionDelayMs = 180;

}  // namespace

std::function<void()> Toolkit::Btn(const DisplayPtr& m, std::function<void()> callBack, bool isCancel, Sound snd,
                                    bool isUp, bool isSndOn, double pressedSpeed,
                                    std::function<void()> pressedCallBack, std::function<void()> pressedEndCallBack,
                                    double pressSec) {
  if (!m) return [] {};
  m->mouseEnabled = m->buttonMode = m->useHandCursor = true;
  const PointerEventType trigger = isUp ? PointerEventType::Release : PointerEventType::Press;
  std::weak_ptr<DisplayObject> weak = m;
  const ListenerId id = m->on(trigger, [this, weak, callBack, isCancel, snd, isSndOn, pressedSpeed, pressedCallBack,
                                        pressedEndCallBack, pressSec](const PointerEvent&) {
    auto clip = weak.lock();
    if (!clip) return;
    Flash(clip);
    const bool wasOn = clip->mouseEnabled;
    BtnOff(clip);
    if (isSndOn) sound.SndSE(snd ? snd : isCancel ? sound._SE_cancel : sound._SE_select);
    startTimer(kActionDelayMs, [this, clip, wasOn, callBack] {
      if (wasOn) BtnOn(clip);
      if (callBack) callBack();
    });
    if (!pressedCallBack) return;
    // The hold-repeat: after pressSec, one pass of pressedSpeed after another while the pointer
    // stays down on the button; the first pass that finds it up or away ends the repeat for good.
    T(clip, {{"d", pressSec}, {"comp", TweenCall([this, weak, pressedSpeed, pressedCallBack, pressedEndCallBack] {
               auto held = weak.lock();
               if (!held) return;
               IT(held, {{"t", pressedSpeed}, {"st", TweenCall([this, weak, pressedCallBack, pressedEndCallBack] {
                            auto c = weak.lock();
                            if (!c) return;
                            if (_isDown && c->hitTestPoint(stage->pointer(), false)) {
                              pressedCallBack();
                              return;
                            }
                            RT(c);
                            if (pressedEndCallBack) pressedEndCallBack();
                          })}});
             })}});
  });
  return [weak, trigger, id] {
    if (auto clip = weak.lock()) clip->off(trigger, id);
  };
}

void Toolkit::BtnChange(const DisplayPtr& m, std::function<void()> callBack) {
  if (!m) return;
  BtnOn(m);
  m->on(PointerEventType::Press, [callBack](const PointerEvent&) {
    if (callBack) callBack();
  });
}

}  // namespace pikorin
