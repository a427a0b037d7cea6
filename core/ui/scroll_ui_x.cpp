// The horizontal button list (the skill bar): buttons side by side, dragged sideways with inertia
// while the pointer is held low on the screen, with a knob that shows where the list stands.
#include <algorithm>
#include <cmath>

#include "core/ui/display/shape.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

constexpr double kOverlap = 22;          // neighbouring buttons overlap by this much
constexpr double kShownLeft = -180;      // a button is shown while its x lies strictly between these
constexpr double kShownRight = 600;
constexpr double kViewWidth = 500;       // the end clamp is kViewWidth - content width
constexpr double kDragBelowY = 700;      // the pointer drags the list only below this line
constexpr int kTapTravel = 12;           // more travel than this since the press is a drag, not a tap
constexpr double kGlideKeep = 0.7;       // the share of the speed kept from frame to frame
constexpr double kTapDelaySeconds = 0.18;
constexpr double kBarX = -56;
constexpr double kBarY = 59;
constexpr double kBarWidth = 600;
constexpr double kBarHeight = 8;
constexpr double kKnobArtWidth = 64;
constexpr double kKnobScale = 640;       // the knob is kBarWidth * kKnobScale / content width wide

struct ScrollStateX {
  std::weak_ptr<ScrollPanelX> panel;
  std::weak_ptr<Clip> knob;
  double contentWidth = 0;
  double minX = 0;  // the end clamp, never above the start clamp 0
  double pressPanelX = 0;
  double pressPointerX = 0;
  double s1 = 0, s2 = 0, s3 = 0;  // pointer samples, newest first
  int travel = 0;
  double v = 0;
  int presses = 0;
};

std::shared_ptr<Clip> barRect(double w, std::uint32_t colour) {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->beginFill(colour);
  s->drawRect(0, 0, w, kBarHeight);
  clip->addChild(s);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

// The knob slides along the bar from its start (ratio 0) to its end (ratio 1) and is never wider
// than the bar; content no wider than the view keeps it full and still.
void placeKnob(const ScrollStateX& st, double panelX) {
  auto knob = st.knob.lock();
  if (!knob) return;
  const double knobW = std::min(kBarWidth, kBarWidth * kKnobScale / st.contentWidth);
  const double range = st.contentWidth - kViewWidth;
  const double ratio = range > 0 ? std::clamp(-panelX / range, 0.0, 1.0) : 0.0;
  knob->scaleX = knobW / kKnobArtWidth;
  knob->x = kBarX + ratio * (kBarWidth - knobW);
  knob->y = kBarY;
}

void showButtonsInView(const ScrollPanelX& panel) {
  for (const auto& m : panel._mcs) {
    const double x = panel.x + m->x;
    m->visible = x > kShownLeft && x < kShownRight;
  }
}

}  // namespace

std::shared_ptr<ScrollPanelX> Toolkit::addScrollUIX(const Value& items, std::function<void(const Value& item)> onTap,
                                                     const std::string& posSaveKey, ParentRef parent,
                                                     const std::function<void(const Value& item, const std::shared_ptr<Clip>& m)>& initItem,
                                                     std::optional<double> startX) {
  (void)posSaveKey;  // the list keeps no position under it
  Container* into = parent.p ? parent.p : rootMc.get();
  auto panel = std::make_shared<ScrollPanelX>();
  AD(into, panel, 0.0);
  auto st = std::make_shared<ScrollStateX>();
  st->panel = panel;

  double runX = 0;
  if (items.isList()) {
    for (const Value& item : items.asList()) {
      auto m = library.make("MC_charaBtn");
      AD(panel, m, runX, 0.0);
      m->vars.set("o", item);
      runX += m->width() - kOverlap;
      if (initItem) initItem(item, m);
      panel->_mcs.push_back(m);
      m->visible = m->x > kShownLeft && m->x < kShownRight;
      std::weak_ptr<Clip> weakM = m;
      m->on(PointerEventType::Release, [this, st, weakM, onTap](const PointerEvent&) {
        auto button = weakM.lock();
        if (!button || st->travel > kTapTravel || st->presses == 0) return;
        sound.SndSE(sound._SE_select);
        Flash(button);
        const Value item = button->vars.get("o");
        T(button, {{"d", kTapDelaySeconds}, {"comp", TweenCall([onTap, item] {
                     if (onTap) onTap(item);
                   })}});
      });
    }
  }

  st->contentWidth = panel->width();
  st->minX = std::min(0.0, kViewWidth - st->contentWidth);

  auto bar = barRect(kBarWidth, 0xCCCCCC);
  bar->name = "ScrollBarX";
  AD(into, bar, kBarX, kBarY, std::nullopt, std::nullopt, true);
  auto knob = barRect(kKnobArtWidth, 0x222222);
  knob->name = "ScrollKnobX";
  AD(into, knob, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  st->knob = knob;
  if (startX) panel->x = *startX;
  placeKnob(*st, panel->x);

  stage->addScreenListener(PointerEventType::Press, [this, st](const PointerEvent&) {
    auto p = st->panel.lock();
    if (!p) return;
    const double px = stage->pointerIn(*rootMc).x;
    ++st->presses;
    st->s1 = st->s2 = st->s3 = st->pressPointerX = px;
    st->pressPanelX = p->x;
    st->travel = 0;
  });
  stage->addFrameListener([this, st] {
    auto p = st->panel.lock();
    if (!p) return;
    // While a vertical list is open or the screen holding the bar is hidden, the speed is kept.
    if (_disposeScroll) return;
    for (const DisplayObject* o = p.get(); o; o = o->parent())
      if (!o->visible) return;
    const Point ptr = stage->pointerIn(*rootMc);
    double x = p->x;
    if (_isDown && ptr.y > kDragBelowY) {
      x = st->pressPanelX + (ptr.x - st->pressPointerX);
      const double d = ptr.x - st->s1;
      st->travel = static_cast<int>(st->travel + std::fabs(d));
      st->v = d + (st->s1 - st->s2) + (st->s2 - st->s3) / 2;
      st->s3 = st->s2;
      st->s2 = st->s1;
      st->s1 = ptr.x;
    } else {
      st->v *= kGlideKeep;
      x += st->v;
    }
    p->x = std::clamp(x, st->minX, 0.0);
    placeKnob(*st, p->x);
    showButtonsInView(*p);
  });
  return panel;
}

}  // namespace pikorin
