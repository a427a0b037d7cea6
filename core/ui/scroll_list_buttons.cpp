// The vertical list's row buttons: the tap on release, the hold that repeats it ever faster while
// the pointer stays on the button, and the level-max button. A held button buys many levels; the
// store reaches the disk once, when the pointer is released.
#include "core/ui/scroll_list_panel.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr int kTapTravel = 12;           // more travel than this since the press is a drag
constexpr double kHoldWaitSeconds = 0.5;
constexpr double kHoldRepeatSeconds = 60;  // the repeats stop after this; the hold ends at the release

// Repeats come at updates 6, 12, 18 and 24, then 29, then every 4th: 33, 37, ...
bool repeatsAt(int update) { return update <= 24 ? update % 6 == 0 : update >= 29 && (update - 29) % 4 == 0; }

}  // namespace

void ScrollListPanel::wireButtons(std::size_t index) {
  Row& r = rows_[index];
  std::weak_ptr<ScrollListPanel> weak = self();
  r.pressId = r.button->on(PointerEventType::Press, [weak, index](const PointerEvent&) {
    if (auto p = weak.lock()) p->holdStart(index);
  });
  std::weak_ptr<Clip> maxButton = r.maxButton;
  r.releaseId = r.button->on(PointerEventType::Release, [weak, index, maxButton](const PointerEvent& e) {
    // Where the row itself is the button, a release on its level-max button is that button's.
    if (auto max = maxButton.lock(); max && max->contains(e.target)) return;
    if (auto p = weak.lock()) p->tap(index, false);
  });
  if (r.item->onBtnMAX && r.maxButton)
    r.maxId = r.maxButton->on(PointerEventType::Release, [weak, index](const PointerEvent&) {
      if (auto p = weak.lock()) p->levelMax(index);
    });
}

void ScrollListPanel::tap(std::size_t index, bool isRepeat) {
  const auto keepAlive = self();  // a picker's tap may dispose the list
  Row& r = rows_[index];
  ++r.hold->attempts;
  if (!isRepeat) {
    ui_.RT(r.hold->timer);
    if (travel_ > kTapTravel) return;
  }
  if (disposed_) return;
  ui_.Flash(r.button);
  const double price = r.item->getPrice ? r.item->getPrice() : 0;
  if (mode_ != ScrollListMode::Casino && balance() - price < 0) return;
  ui_.sound.SndSE("SE_soubi");
  const auto item = r.item;
  const auto row = r.clip;
  if (onTap_) onTap_(*item, row);
  if (disposed_) return;
  if (gemTxt_) game_.updateGemTxt();
  if (isPicker()) return;
  if (item->onBtn) item->onBtn(row);
  if (isWaza_)
    game_.afterSkillPurchase();
  else
    game_.afterFriendPurchase();
  if (coinTxt_) writeCoinLine();
  game_.afterPurchase();
}

void ScrollListPanel::holdStart(std::size_t index) {
  if (disposed_) return;
  const std::shared_ptr<Hold> hold = rows_[index].hold;
  ui_.RT(hold->timer);
  if (hold->watching) ui_.stage->removeScreenListener(PointerEventType::Release, hold->releaseWatch);
  Toolkit& ui = ui_;
  hold->releaseWatch = ui_.stage->addScreenListener(PointerEventType::Release, [&ui, hold](const PointerEvent&) {
    endHold(ui, *hold);
  });
  hold->watching = true;
  if (isPicker()) return;
  hold->updates = 0;
  std::weak_ptr<ScrollListPanel> weak = self();
  ui_.T(hold->timer, {{"d", kHoldWaitSeconds}, {"comp", TweenCall([weak, index, hold, &ui] {
                        ui.T(hold->timer, {{"t", kHoldRepeatSeconds}, {"up", TweenCall([weak, index, hold, &ui] {
                                             if (auto p = weak.lock())
                                               p->holdUpdate(index);
                                             else
                                               endHold(ui, *hold);
                                           })}});
                      })}});
}

void ScrollListPanel::holdUpdate(std::size_t index) {
  Row& r = rows_[index];
  if (disposed_ || !r.button->hitTestPoint(ui_.stage->pointer(), false)) {
    endHold(ui_, *r.hold);
    return;
  }
  if (repeatsAt(++r.hold->updates)) tap(index, true);
}

void ScrollListPanel::endHold(Toolkit& ui, Hold& hold) {
  if (hold.attempts > 0) {
    ui.save.flushLocal();
    hold.attempts = 0;
  }
  ui.RT(hold.timer);
  if (hold.watching) {
    ui.stage->removeScreenListener(PointerEventType::Release, hold.releaseWatch);
    hold.watching = false;
  }
}

void ScrollListPanel::levelMax(std::size_t index) {
  const auto keepAlive = self();
  if (travel_ > kTapTravel || disposed_) return;
  const Row& r = rows_[index];
  ui_.Flash(r.clip);
  r.item->onBtnMAX(r.clip);
}

}  // namespace pikorin
