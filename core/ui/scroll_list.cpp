// The vertical list: opening, its rows, the drag and glide with the bar, the refresh and the
// dispose. The buttons' taps and holds are in scroll_list_buttons.cpp.
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/scroll_list_panel.h"

namespace pikorin {

namespace {

constexpr double kCoverWidth = 640;
constexpr double kCoverHeight = 840;   // the list covers the screen above the tab bar
constexpr double kTopClamp = -40;
constexpr double kEndClampBase = 260;  // the end clamp is this minus the content height
constexpr double kFirstRowY = 100;
constexpr double kRowX = 320;
constexpr double kRowsShownBelow = 960;  // rows built beyond this start hidden
constexpr double kShownTop = -100;       // a row is shown while its y on the screen lies between these
constexpr double kShownBottom = 1060;
constexpr double kDragFrom = 480;        // shorter content never scrolls
constexpr double kBarFrom = 960;         // the bar shows for content taller than this
constexpr double kGlideKeep = 0.88;
constexpr double kBarX = 624, kBarY = 100, kBarWidth = 10, kBarHeight = 700;
constexpr double kKnobHeight = 64;
constexpr double kScrollSlack = 300;     // the scroll range is the content height minus this
constexpr double kPickerArtScale = 0.45;
constexpr double kWideArtLeft = -150;    // art reaching further left than this moves right

}  // namespace

ScrollListMode scrollListModeOf(const std::string& posSaveKey) {
  if (posSaveKey == "shopScrollPos") return ScrollListMode::Shop;
  if (posSaveKey == "helperScrollPos") return ScrollListMode::Helper;
  if (posSaveKey == "casinoScrollPos") return ScrollListMode::Casino;
  return ScrollListMode::Levelling;
}

ScrollListPanel::ScrollListPanel(Toolkit& ui, ScrollListGame& game, ScrollListItems items, ScrollListTap onTap,
                                 std::string posSaveKey, bool isWaza)
    : ui_(ui),
      game_(game),
      items_(std::move(items)),
      onTap_(std::move(onTap)),
      key_(std::move(posSaveKey)),
      mode_(scrollListModeOf(key_)),
      isWaza_(isWaza) {}

std::shared_ptr<ScrollListPanel> ScrollListPanel::self() {
  return std::static_pointer_cast<ScrollListPanel>(shared_from_this());
}

double ScrollListPanel::balance() const {
  const double coins = ui_.save.loadLocal("coin").toNumber();
  return std::isnan(coins) ? 0 : coins;
}

void ScrollListPanel::open(Container& parent, int headerFrame, double startY) {
  parent_ = &parent;
  ui_._isWazaUI = isWaza_;
  backdrop_ = ui_.Rect(&parent, 0, 0, kCoverWidth, kCoverHeight, 0.7, 0x000000);
  backdrop_->name = "ScrollBackdrop";
  mask_ = ui_.Rect(&parent, 0, 0, kCoverWidth, kCoverHeight);
  mask_->mouseEnabled = mask_->mouseChildren = false;
  ui_.AD(&parent, self(), 0.0, kTopClamp);
  mask = mask_;
  ui_.HD(ui_.rootMc->getChildByName("Tab"));

  std::weak_ptr<ScrollListPanel> weak = self();
  ui_._updateScroll = [weak] {
    if (auto p = weak.lock()) p->refresh();
  };
  runningY_ = kFirstRowY;
  buildHeader(headerFrame);
  rows_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) buildItemRow(items_[i], static_cast<int>(i) + 1);

  contentHeight_ = height();
  addBar(parent);
  if (!std::isnan(startY)) {
    y = startY;
  } else if (auto kept = ui_._scrollPosByKey.find(key_); kept != ui_._scrollPosByKey.end()) {
    y = kept->second;
  }
  placeKnob();
  releaseHooks_ = ui_.ownHooks({.mouseDown = [weak] { if (auto p = weak.lock()) p->pressHook(); },
                                .mouseUp = {},
                                .mouseMove = {},
                                .enterFrame = [weak] { if (auto p = weak.lock()) p->frameStep(); }});
}

void ScrollListPanel::buildHeader(int headerFrame) {
  auto row = ui_.library.make("MC_questList");
  row->gotoAndStop(headerFrame);
  auto chara = row->child<Clip>("Chara");
  if (chara) {
    ui_.cache(chara);
    ui_.InitMat(chara);
  }
  ui_.AD(this, row, kRowX, runningY_);
  ui_.setLang(row->getChildByName("Title"));
  if ((gemTxt_ = row->child<TextField>("gem_txt"))) {
    ui_._scrollGem_txt = gemTxt_;
    game_.updateGemTxt();
  }
  if (isPicker()) {
    std::weak_ptr<ScrollListPanel> weak = self();
    ui_.Btn(row->getChildByName("BtnClose"), [weak] {
      auto p = weak.lock();
      if (!p || p->disposed_) return;
      p->dispose();
      if (p->callBackClose) p->callBackClose();
    }, true);
  } else {
    if (chara) chara->visible = false;
    if (auto ok = row->getChildByName("BtnOK")) ok->visible = false;
    if ((coinTxt_ = row->child<TextField>("coin_txt"))) {
      ui_._scrollCoin_txt = coinTxt_;
      writeCoinLine();
    }
    if (auto bug = row->getChildByName("BtnBugReport")) {
      ui_.setLang(bug);
      ui_.Btn(bug, [&game = game_] { game.sendOtoiawase(); });
    }
  }
  runningY_ += row->height() + 1;
}

void ScrollListPanel::buildItemRow(const std::shared_ptr<ScrollListItem>& item, int rowNumber) {
  Row r;
  r.clip = ui_.library.make("MC_questList");
  r.item = item;
  r.clip->gotoAndStop(item->base_frame.value_or(1));
  ui_.AD(this, r.clip, kRowX, runningY_);
  auto ok = r.clip->child<Clip>("BtnOK");
  if (ok && item->isLock) ui_.BtnOff(ok);
  r.button = ok ? ok : r.clip;
  if (ok && !item->base_frame) {
    int frame = item->isLock ? 2 : item->lv == 0 ? 1 : 3;
    if (isWaza_ && rowNumber == 1) frame = 3;
    if (item->getPrice && item->getPrice() > balance()) frame = 2;
    if (isPicker()) frame = 6;
    ok->gotoAndStop(frame);
  }
  showArt(r, rowNumber);
  item->m = r.clip;
  if (item->update) item->update(r.clip);
  item->i = static_cast<int>(rows_.size());
  r.maxButton = r.clip->child<Clip>("BtnLvMAX");
  rows_.push_back(std::move(r));
  if (mode_ != ScrollListMode::Shop) wireButtons(rows_.size() - 1);
  Clip& built = *rows_.back().clip;
  runningY_ += built.height() + 1;
  built.visible = runningY_ < kRowsShownBelow;
}

// The row's character: the library's art in the row's holder, or in picker lists the art itself
// at a small size in the holder's place; then the item's frame and look.
void ScrollListPanel::showArt(Row& r, int rowNumber) {
  auto holder = r.clip->child<Clip>("Chara");
  if (!holder) return;
  std::shared_ptr<Clip> art = ui_.library.make("MC_chara");
  if (isPicker()) {
    art->name = "Chara";
    const int depth = r.clip->getChildIndex(holder.get());
    ui_.RM(holder);
    r.clip->addChildAt(art, depth);
    art->x = holder->x;
    art->y = holder->y;
    ui_.SC(art, kPickerArtScale);
    ui_.cache(art);
    ui_.InitMat(art);
  } else {
    ui_.cache(holder);
    holder->addChild(art);
    ui_.InitMat(holder);
  }
  art->gotoAndStop(r.item->frame.value_or(rowNumber));
  if (const double left = ui_.LeftSize(art); left < kWideArtLeft) art->x += (-left - 160) / 2;
  if (auto body = art->child<Clip>("Body"); body && r.item->bodyFrame) body->gotoAndStop(*r.item->bodyFrame);
}

void ScrollListPanel::addBar(Container& parent) {
  bar_ = ui_.Rect(&parent, kBarX, kBarY, kBarWidth, kBarHeight, 1, 0xCCCCCC);
  bar_->name = "ScrollBar";
  knob_ = ui_.Rect(&parent, 0, 0, kBarWidth, kKnobHeight, 1, 0x5555FF);
  knob_->name = "ScrollKnob";
  knob_->x = kBarX;
  bar_->mouseEnabled = bar_->mouseChildren = knob_->mouseEnabled = knob_->mouseChildren = false;
  ui_.cache(bar_);
  ui_.cache(knob_);
  bar_->visible = knob_->visible = contentHeight_ > kBarFrom;
}

// The knob is stretched by the share of the content one screen shows and slides so that its top
// stays on the bar: at the top of the bar at the top clamp, its bottom at the bar's end at the end
// clamp.
void ScrollListPanel::placeKnob() {
  if (!knob_->visible) return;
  const double range = contentHeight_ - kScrollSlack;
  const double stretch = range / contentHeight_;
  const double ratio = std::clamp((kTopClamp - y) / range, 0.0, 1.0);
  knob_->scaleY = stretch;
  knob_->y = kBarY + ratio * (kBarHeight - kKnobHeight * stretch);
}

void ScrollListPanel::writeCoinLine() {
  std::string line = addComma(std::ceil(balance()), true, ui_._isEnglish);
  if (!isWaza_)
    line += "<font size='20'>\u3000<font color='#FFFF00'>" + numberToText(game_.getTotalFriendPow()) +
            "</font>DMG/sec</font>";
  coinTxt_->setHtmlText(line);
}

void ScrollListPanel::refresh() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    if (r.item->update) r.item->update(r.clip);
  }
}

void ScrollListPanel::pressHook() {
  const double py = ui_.stage->pointer().y;
  s1_ = s2_ = s3_ = pressPointerY_ = py;
  pressPanelY_ = y;
  travel_ = 0;
  sawPress_ = true;
}

void ScrollListPanel::frameStep() {
  if (contentHeight_ < kDragFrom) return;
  double next = y;
  // A press that was already held when the list opened never passed the press hook: until the
  // list sees a press of its own, the panel does not follow the pointer.
  if (ui_._isDown && sawPress_) {
    const double py = ui_.stage->pointer().y;
    next = pressPanelY_ + (py - pressPointerY_);
    const double d = py - s1_;
    travel_ = static_cast<int>(travel_ + std::fabs(d));
    v_ = d + (s1_ - s2_) + (s2_ - s3_) / 2;
    s3_ = s2_;
    s2_ = s1_;
    s1_ = py;
  } else {
    v_ *= kGlideKeep;
    next += v_;
  }
  y = std::clamp(next, kEndClampBase - contentHeight_, kTopClamp);
  placeKnob();
  for (const Row& r : rows_) {
    const double onScreen = y + r.clip->y;
    r.clip->visible = onScreen > kShownTop && onScreen < kShownBottom;
  }
}

ScrollListItem* ScrollListPanel::itemOf(const Clip& row) const {
  for (const Row& r : rows_)
    if (r.clip.get() == &row) return r.item.get();
  return nullptr;
}

void ScrollListPanel::dispose() {
  if (disposed_) return;
  const auto keepAlive = self();
  game_.showLargeBanner();
  disposed_ = true;
  ui_._scrollPosByKey[key_] = y;
  for (Row& r : rows_) {
    ui_.RT(r.clip);
    ui_.RT(r.button);
    endHold(ui_, *r.hold);
    r.button->off(PointerEventType::Press, r.pressId);
    r.button->off(PointerEventType::Release, r.releaseId);
    if (r.maxButton) r.maxButton->off(PointerEventType::Release, r.maxId);
    ui_.RM(r.clip);
    r.item->m = nullptr;
  }
  for (const DisplayPtr& layer : {DisplayPtr(mask_), DisplayPtr(backdrop_), DisplayPtr(keepAlive), DisplayPtr(bar_),
                                  DisplayPtr(knob_)})
    ui_.RM(layer);
  ui_._updateScroll = nullptr;
  ui_._scrollGem_txt = nullptr;
  ui_._scrollCoin_txt = nullptr;
  ui_._disposeScroll = nullptr;
  if (releaseHooks_) releaseHooks_();
}

std::shared_ptr<ScrollList> addScrollUI(Toolkit& ui, ScrollListGame& game, ScrollListItems items, ScrollListTap onTap,
                                        const std::string& posSaveKey, ParentRef parent, int headerFrame, bool isWaza,
                                        double startY) {
  auto panel = std::make_shared<ScrollListPanel>(ui, game, std::move(items), std::move(onTap), posSaveKey, isWaza);
  panel->open(parent.p ? *parent.p : *ui.rootMc, headerFrame, startY);
  std::weak_ptr<ScrollListPanel> weak = panel;
  ui._disposeScroll = [weak] {
    if (auto p = weak.lock()) p->dispose();
  };
  return panel;
}

}  // namespace pikorin
