/*
 * Runs one page from request to picture and turns pointer input into scrolling and link taps.
 * Loads are numbered, and a reply whose number is no longer the latest is dropped. An arriving
 * page is laid out at once, but painting waits: whatever alters the picture sets dirty_, and the
 * frame step redraws the bitmap once if the view is attached and has a rectangle. Pointer moves
 * add up between frames, and the step turns that sum into the speed of the fling. Page, scroll
 * position and rectangle survive a detach, so the view can be taken off the stage and put back.
 */
#include "core/ui/web_view.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/ui/web_address.h"

namespace pikorin {

namespace {

// A press that moves less than this is a tap, not a drag.
constexpr double kTapSlop = 8;
// What a let-go drag keeps of its speed each frame, and the speed at which it stops.
constexpr double kInertiaKeep = 0.95;
// A fling that starts at 10 pixels a frame falls below this after 59 frames.
constexpr double kInertiaStop = 0.5;
// The page is laid out this wide until the view has a rectangle (the design width).
constexpr int kDefaultPageWidth = 640;
constexpr int kDefaultViewportHeight = 960;

bool isWebScheme(const std::string& address) {
  const std::string scheme = parseWebAddress(address).scheme;
  return scheme == "http" || scheme == "https";
}

int pixels(double length) { return std::max(0, static_cast<int>(std::lround(length))); }

}  // namespace

WebView::WebView(WebPageFactory makePage, WebPageLoader loadPage, WebFetch fetchImage, std::string serverHost)
    : makePage_(std::move(makePage)),
      loadPage_(std::move(loadPage)),
      fetchImage_(std::move(fetchImage)),
      serverHost_(std::move(serverHost)) {
  holder_->name = "WebView";
  holder_->addChild(bitmap_);
  holder_->visible = false;
  holder_->on(PointerEventType::Press, [this](const PointerEvent& e) { startDrag(e.stagePoint); });
}

// The stage's listeners capture this, so they must be removed before the view goes.
WebView::~WebView() { detach(); }

const std::string& WebView::title() const {
  // The function returns a reference, so the empty title needs storage that outlives the call.
  static const std::string none;
  return hasPage_ ? page_->title() : none;
}

// The engine is made on the first load and reused for later ones. Its change hook only marks the
// picture stale, so several images arriving within one frame cost one redraw.
bool WebView::makePage() {
  if (!page_ && makePage_) {
    page_ = makePage_(fetchImage_);
    if (page_) page_->setOnChange([this] { dirty_ = true; });
  }
  return page_ != nullptr;
}

bool WebView::loadText(const std::string& html, const std::string& address) {
  if (!makePage()) return false;
  // Taking a new number makes replies still on their way stale. In the same way, a load started
  // before the next frame makes this queued text stale, and pageArrived drops it.
  textPage_ = TextPage{++loadCount_, address, html};
  location_ = address;
  return true;
}

bool WebView::loadURL(const std::string& address) {
  if (!isWebScheme(address)) return false;
  if (!makePage()) return false;
  const std::uint64_t load = ++loadCount_;
  std::weak_ptr<Alive> alive = alive_;
  // The loader may report a refusal before it returns; pageFailed then sets this flag, which is
  // read right after the call.
  refused_ = false;
  loadPage_(
      address,
      [this, alive, load, address](const std::string& text, int) {
        // The weak pointer is tested before this is touched. The status is ignored, so the body of
        // an error reply is shown like any other page.
        if (!alive.expired()) pageArrived(load, address, text);
      },
      [this, alive, load](std::optional<std::string> error) {
        if (!alive.expired()) pageFailed(load, std::move(error));
      });
  if (refused_) {
    --loadCount_;  // a load that never started supersedes nothing
    return false;
  }
  location_ = address;
  return true;
}

void WebView::pageArrived(std::uint64_t load, const std::string& address, const std::string& html) {
  if (load != loadCount_) return;
  page_->load(html, address);
  hasPage_ = true;
  scrollY_ = 0;
  velocity_ = 0;
  layoutPage();
  // Raised last, so a listener finds the new page laid out and may start another load from here.
  raise(WebViewEvent::Complete, address);
}

// A failed load leaves the previous page on show, though location_ already holds the address that
// failed.
void WebView::pageFailed(std::uint64_t load, std::optional<std::string> error) {
  if (load != loadCount_) return;
  if (!error) {
    refused_ = true;  // still inside loadURL, which reports it
    return;
  }
  raise(WebViewEvent::Error, *error);
}

ListenerId WebView::on(WebViewEvent event, Listener fn) {
  // The event's value is the index, so listeners_ needs as many entries as the enum has values.
  return listeners_[static_cast<int>(event)].add(std::move(fn));
}

void WebView::off(WebViewEvent event, ListenerId id) { listeners_[static_cast<int>(event)].remove(id); }

void WebView::raise(WebViewEvent event, const std::string& detail) { listeners_[static_cast<int>(event)].call(detail); }

void WebView::attach(Stage& stage) {
  // Attaching again to the same stage must not register the listeners twice; it only adds the
  // container again, to bring it to the top.
  if (stage_ != &stage) {
    detach();
    stage_ = &stage;
    moveId_ = stage.addScreenListener(PointerEventType::Move, [this](const PointerEvent& e) { moveDrag(e.stagePoint); });
    releaseId_ =
        stage.addScreenListener(PointerEventType::Release, [this](const PointerEvent& e) { endDrag(e.stagePoint); });
    frameId_ = stage.addFrameListener([this] { step(); });
  }
  stage.addChild(holder_);
  dirty_ = true;
}

void WebView::detach() {
  if (!stage_) return;
  stage_->removeScreenListener(PointerEventType::Move, moveId_);
  stage_->removeScreenListener(PointerEventType::Release, releaseId_);
  stage_->removeFrameListener(frameId_);
  stage_->removeChild(holder_.get());
  stage_ = nullptr;
  // The release that would end the drag is no longer heard after this, so the drag ends here.
  dragging_ = false;
  velocity_ = 0;
}

void WebView::setRect(std::optional<WebViewRect> rect) {
  // Sizes are compared in whole pixels, so going from 640.2 to 640.4 wide keeps the bitmap and the
  // layout. Gaining a rectangle counts as a resize, since there is no bitmap without one.
  const bool resized = !rect_ || !rect || pixels(rect_->width) != pixels(rect->width) ||
                       pixels(rect_->height) != pixels(rect->height);
  rect_ = rect;
  holder_->visible = rect_.has_value();
  if (!rect_) {
    bitmap_->data = nullptr;
    return;
  }
  holder_->x = rect_->x;
  holder_->y = rect_->y;
  if (resized) {
    bitmap_->data = std::make_shared<BitmapData>(pixels(rect_->width), pixels(rect_->height));
    if (hasPage_) layoutPage();
  }
  // The new size may have moved the end of the page, so the old position is clamped again.
  scrollTo(scrollY_);
  dirty_ = true;
}

int WebView::pageWidth() const { return rect_ ? std::max(1, pixels(rect_->width)) : kDefaultPageWidth; }

int WebView::viewportHeight() const { return rect_ ? pixels(rect_->height) : kDefaultViewportHeight; }

void WebView::layoutPage() {
  page_->layout(pageWidth(), viewportHeight());
  dirty_ = true;
}

void WebView::scrollTo(double y) {
  // A page 2000 high in a viewport of 960 scrolls to 1040 at most; a page shorter than the
  // viewport does not scroll.
  const double bottom = hasPage_ ? std::max(0, page_->height() - viewportHeight()) : 0;
  const double clamped = std::clamp(y, 0.0, bottom);
  if (clamped != y) velocity_ = 0;  // a fling stops at the ends of the page
  if (clamped != scrollY_) dirty_ = true;
  scrollY_ = clamped;
}

void WebView::startDrag(Point p) {
  if (!rect_) return;
  dragging_ = true;
  lastPointerY_ = p.y;
  dragDistance_ = 0;
  frameDelta_ = 0;
  velocity_ = 0;
}

void WebView::moveDrag(Point p) {
  if (!dragging_) return;
  const double delta = p.y - lastPointerY_;
  lastPointerY_ = p.y;
  // Adds up travel in both directions, so a drag that returns to its start is not taken for a tap.
  dragDistance_ += std::abs(delta);
  frameDelta_ += delta;
  // The page follows the pointer: moving up from 300 to 280 gives a delta of -20 and scrolls 20
  // further down.
  scrollTo(scrollY_ - delta);
}

void WebView::endDrag(Point p) {
  if (!dragging_) return;
  // Counts the travel up to the release point, and must run while dragging_ is still set, or
  // moveDrag ignores it.
  moveDrag(p);
  dragging_ = false;
  if (dragDistance_ < kTapSlop) {
    velocity_ = 0;
    followLink(p);
    return;
  }
  // The pointer's last frame of travel is the speed the page flies on with.
  if (frameDelta_ != 0) velocity_ = frameDelta_;
  frameDelta_ = 0;
}

void WebView::step() {
  if (textPage_) {
    // The queue is emptied before the page is shown, so that text queued by a Complete listener is
    // kept for the next frame.
    const TextPage page = std::move(*std::exchange(textPage_, std::nullopt));
    pageArrived(page.load, page.address, page.html);
  }
  if (dragging_) {
    velocity_ = frameDelta_;
    frameDelta_ = 0;
  } else if (velocity_ != 0) {
    scrollTo(scrollY_ - velocity_);
    velocity_ *= kInertiaKeep;
    if (std::abs(velocity_) < kInertiaStop) velocity_ = 0;
  }
  if (dirty_ && attached() && rect_) redraw();
}

void WebView::followLink(Point stagePoint) {
  if (!hasPage_ || !rect_) return;
  const Point local = holder_->globalToLocal(stagePoint);
  // Local coordinates start at the view's corner, so a tap 50 below it with the page scrolled by
  // 400 looks for a link at page height 450.
  const std::string link = page_->linkAt(static_cast<int>(local.x), static_cast<int>(local.y) + scrollY());
  if (link.empty()) return;
  if (!isAllowedPageLink(link, serverHost_)) {
    trace("web view: link not followed: " + link);
    return;
  }
  if (loadURL(link)) raise(WebViewEvent::LocationChange, link);
}

void WebView::redraw() {
  // Cleared before drawing, so a change reported during the draw leads to another redraw.
  dirty_ = false;
  BitmapData* data = bitmap_->data.get();
  if (!data || data->width() == 0 || data->height() == 0) return;
  if (hasPage_) {
    page_->draw(RgbaPixels{data->pixels().data(), data->width(), data->height(), data->width() * 4}, scrollY());
  } else {
    std::fill(data->pixels().begin(), data->pixels().end(), 0xFF);  // a blank page is white
  }
  data->touch();
}

void WebView::drawViewPortToBitmapData(BitmapData& bmd) {
  if (!rect_ || !hasPage_ || bmd.width() == 0 || bmd.height() == 0) return;
  // The frame step may not have run since the last change, so the bitmap is brought up to date
  // first.
  if (dirty_) redraw();
  const BitmapData& picture = *bitmap_->data;
  const int w = std::min(bmd.width(), picture.width());
  const int h = std::min(bmd.height(), picture.height());
  for (int y = 0; y < h; ++y) {
    // The two bitmaps may differ in width, so each row offset uses its own bitmap's width. Only
    // the shared top-left area is copied, and the rest of bmd keeps its pixels.
    const auto* from = picture.pixels().data() + static_cast<std::size_t>(y) * picture.width() * 4;
    std::copy(from, from + static_cast<std::size_t>(w) * 4,
              bmd.pixels().data() + static_cast<std::size_t>(y) * bmd.width() * 4);
  }
  bmd.touch();
}

}  // namespace pikorin
