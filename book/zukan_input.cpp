// The book's input: turning pages by arrows and swipes, zooming a card and ending the zoom, and
// the zoomed card's copy and avatar buttons.
#include <cmath>

#include "book/art_fit.h"
#include "book/book.h"
#include "book/zukan.h"
#include "characters/zukan_data.h"
#include "core/net/run_language.h"
#include "core/ui/display/text_field.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// The screen is 640 wide, so 700 takes the whole page out of sight before it is redrawn.
constexpr double kSlideX = 700;
constexpr double kSlideTime = 0.25;
// The slide in starts just after the slide out ends, so the two never share the panel's x.
constexpr double kSlideInDelay = 0.251;
constexpr double kFirstRepeat = 0.8, kRepeat = 0.1;

}  // namespace

// `isL` true means forward, the right arrow's way. The index wraps both ways: with 20 pages, 19
// goes on to 0 and 0 goes back to 19.
void Zukan::nextPage(bool isL) {
  root.c.sound.SndSE(_SE_page);
  const int pages = ZukanData::zukan_page_max;
  pageIndex += isL ? 1 : -1;
  if (pageIndex >= pages) pageIndex = 0;
  if (pageIndex < 0) pageIndex = pages - 1;
  updateNob();
}

// `pageIndex` changes at once, but the cards are redrawn only when the old page has slid out;
// `panel` then jumps to the opposite side and slides in. Forward runs 0 to -700, then 700 to 0,
// and `isPageAnime` holds off drags and taps for the 0.501 s this takes.
void Zukan::animePage(bool isL) {
  nextPage(isL);
  isPageAnime = true;
  auto btn = _this->getChildByName(isL ? "BtnR" : "BtnL");
  // A held arrow turns again every 0.1 s, while this 0.3 s tween still runs, so the rest place
  // comes from `pose` and not from the moving `x`.
  const double restX = btn->pose.dx;
  ui_.T(btn, {{"t", 0.3}, {"x", restX}, {"be", Value::record({{"x", restX + (isL ? 80 : -80)}})}});
  const double out = isL ? -kSlideX : kSlideX;
  ui_.T(panel, {{"t", kSlideTime}, {"tr", TR1}, {"x", out}, {"comp", [this, out] {
                  panel->x = -out;
                  showPage(pageIndex);
                }}});
  ui_.T(panel, {{"d", kSlideInDelay}, {"t", kSlideTime}, {"tr", TR1}, {"x", 0}, {"comp", [this] { isPageAnime = false; }}});
}

void Zukan::initPageButton(const std::shared_ptr<Clip>& btn, bool isL) {
  btn->on(PointerEventType::Press, [this, weak = std::weak_ptr<Clip>(btn), isL](const PointerEvent&) {
    auto b = weak.lock();
    if (!b) return;
    // Numbers the press so that a check left from an earlier one stops: with two quick presses
    // inside 0.8 s, only the second can go on repeating.
    const int pressNo = ++(isL ? pressR_ : pressL_);
    armArrowCheck(b, isL, pressNo, kFirstRepeat);
    turnByArrow(isL);
  });
}

void Zukan::turnByArrow(bool isL) {
  // A repeat can come before the last turn's slide out has ended and drawn its page, so that page
  // is drawn here, in place, before the next turn starts.
  panel->x = 0;
  showPage(pageIndex);
  animePage(isL);
}

// A held arrow goes on turning while the pointer stays down on it and no newer press came.
void Zukan::armArrowCheck(const std::shared_ptr<Clip>& btn, bool isL, int pressNo, double seconds) {
  ui_.delayedCall(seconds, [this, weak = std::weak_ptr<Clip>(btn), isL, pressNo] {
    auto b = weak.lock();
    if (!b || pressNo != (isL ? pressR_ : pressL_) || !ui_._isDown) return;
    if (!b->hitTestPoint(ui_.stage->pointer(), false)) return;
    turnByArrow(isL);
    armArrowCheck(b, isL, pressNo, kRepeat);
  });
}

void Zukan::initSwipe() {
  screenListeners_[0] = ui_.stage->addScreenListener(PointerEventType::Press, [this](const PointerEvent& e) {
    prebX = 0;
    totalMove = 0;
    startMouseX = prevX1_ = prevX2_ = e.stagePoint.x;
    startX = panel->x;
  });
  screenListeners_[1] = ui_.stage->addScreenListener(PointerEventType::Release, [this](const PointerEvent&) {
    if (isZooming || isZoom) return;
    // Dragging right brings the previous page, dragging left the next. `prebX` is cleared by each
    // press and changed only while the book is visible, so releases on other screens turn nothing.
    if (prebX > 9) animePage(false);
    else if (prebX < -9) animePage(true);
    else if (!isPageAnime) panel->x = 0;
  });
  screenListeners_[2] = ui_.stage->addScreenListener(PointerEventType::Move, [this](const PointerEvent& e) {
    if (isZooming || isZoom) return;
    if (isPageAnime || !_this->visible || !ui_._isDown) return;
    const double x = e.stagePoint.x;
    panel->x = startX + (x - startMouseX);
    // Only the end of the drag counts: from a press at 100, moves to 104 and 112 give 112 - 100 =
    // 12, a swipe, while a long drag that ends slowly springs back.
    prebX = x - prevX2_;
    totalMove += std::abs(x - prevX1_);
    prevX2_ = prevX1_;
    prevX1_ = x;
  });
}

void Zukan::zoom(int i) {
  const auto& s = charas[i];
  SlotState& state = slots_[i];
  if (!state.o) return;
  auto skill = s->child<TextField>("skill_txt");
  skill->setHtmlText("<font size='17'>" + state.o->msg + "</font>");
  skill->x = -skill->boxWidth() / 2;

  const bool owned = state.charaCount > 0;
  auto copy = s->getChildByName("BtnCopy");
  auto avatar = s->child<Clip>("BtnAvatar");
  copy->visible = owned;
  avatar->visible = owned || root.c.showsAll;
  if (avatar->visible) {
    const Value& stored = root.c.save.loadLocal("avatar");
    avatar->child<Clip>("Body")->gotoAndStop(stored.isNumber() && stored.toNumber() == state.o->frame ? 2 : 1);
  }

  ui_.sound.SndSE(ui_.sound._SE_select);
  root.c.device.analiticsEvent(_zukan_btn_zoom, root.c.save.loadLocal("uid").toText());

  isZooming = true;
  zoomed_ = s;
  ui_.HD(s);
  auto bg = part(i, "Bg");
  bg->visible = true;
  auto body = art(i);
  // Kept before the art is enlarged, since `endZoom` has to bring back this exact scale.
  state.artScale = body->scaleX;
  auto zoomPanel = _this->getChildByName("ZoomPanel");
  ui_.HD(zoomPanel);
  // The card leaves `panel` for the screen panel so that it lies above the backdrop; `endZoom`
  // returns it, or it would no longer slide with its page.
  _this->addChild(s);
  ui_.SC(s, 1);

  zoomPanel->visible = true;
  ui_.SC(bg, 0.5);
  ui_.SC(body, book::zoomedScale(body->contentBounds(true), state.artScale));
  skill->y = 170;
  skill->scaleY = 0;
  skill->visible = true;
  auto rare = s->getChildByName("Rare");
  rare->y = state.rareY + 15;

  zoomPanel->alpha = 0;
  ui_.T(zoomPanel, {{"t", 0.3}, {"a", 1}});
  ui_.T(skill, {{"t", 0.4}, {"sy", 1}});
  // The name keeps its own width, centred on the card, as the card grows.
  ui_.T(s->getChildByName("name_txt"), {{"t", 0.4}, {"y", -280}});
  ui_.T(s->getChildByName("count_txt"), {{"t", 0.4}, {"x", -65}, {"y", 180}});
  ui_.T(bg, {{"t", 0.3}, {"w", 400}, {"h", 500}});
  // The slot is 440 x 580 at scale 1, so this is a zoom to 1.36: 440 x 1.36 = 598.4 and 580 x 1.36
  // = 788.8.
  ui_.T(s, {{"t", 0.4}, {"w", 598.4}, {"h", 788.8}, {"x", 0}, {"y", -48}, {"comp", [this] {
              isZooming = false;
              isZoom = true;
            }}});
}

void Zukan::endZoom() {
  const auto s = zoomed_;
  int i = 0;
  while (i < 5 && charas[i] != s) ++i;
  const SlotState& state = slots_[i];
  ui_.sound.SndSE(ui_.sound._SE_cancel);
  isZoom = false;
  hide(s->getChildByName("BtnCopy"));
  hide(s->getChildByName("BtnAvatar"));
  s->alpha = 1;
  auto bg = part(i, "Bg");
  bg->visible = true;
  ui_.SC(art(i), state.artScale);

  auto zoomPanel = _this->getChildByName("ZoomPanel");
  ui_.T(zoomPanel, {{"t", 0.4}, {"a", 0}, {"comp", [zoomPanel] { zoomPanel->visible = false; }}});

  panel->addChild(s);
  ui_.T(s, {{"t", 0.3}, {"x", state.dx}, {"y", state.dy}, {"s", state.ds}});
  ui_.T(s->getChildByName("name_txt"), {{"t", 0.3}, {"y", -223.35}});
  ui_.T(s->getChildByName("count_txt"), {{"t", 0.3}, {"x", -126.6}, {"y", 121.35}});
  ui_.T(bg, {{"t", 0.3}, {"w", 270}, {"h", 390}});
  auto skill = s->getChildByName("skill_txt");
  skill->y = 124.2;
  skill->visible = false;
  s->getChildByName("Rare")->y = state.rareY;
}

void Zukan::copyArt(int i) {
  const std::optional<std::string> copied = root.c.collection.copyStaticTxt(art(i));
  const bool en = root.c.isEnglish;
  if (!copied) {
    ui_.dialogs.showDialog1(en ? "The art could not be copied." : "アスキーアートをコピーできませんでした。");
    return;
  }
  // The handler keeps its own copy of the text, so what is shared stays the art that was copied,
  // whatever the slot shows by then.
  ui_.dialogs.showDialog2(
      en ? "Copy has completed!"
         : "アスキーアートをコピーしました！<font size='18'>\n\n※おまけ機能のため、フォントによっては微調整が必要な場合があります。"
           "</font><br><font size='18'>※twitterは140文字制限にご注意ください。</font>",
      [this, copied = *copied] { root.c.around.shareText(copied + "\n\n" + appTitle(root.c.isEnglish) + "\n" + root.c.tweetPage); },
      {}, true, en ? "Send" : "みせる", en ? "Back" : "もどる");
}

void Zukan::chooseAvatar(int i) {
  const SlotState& state = slots_[i];
  if (!state.o) return;
  // Stored first, as `avatarChosen` expects; `zoom` compares this same frame number to pick the
  // button's look.
  root.c.save.saveLocal("avatar", state.o->frame);
  charas[i]->child<Clip>("BtnAvatar")->child<Clip>("Body")->gotoAndStop(2);
  root.c.around.avatarChosen(state.o->frame);
}

}  // namespace pikorin
