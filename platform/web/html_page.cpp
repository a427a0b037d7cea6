/*
 * Loads an HTML document into litehtml, lays it out at a given width, draws a scrolled part of it
 * into the caller's pixels and finds the link under a point. The usual order is load, layout,
 * draw; a width of 0 means layout has not been called yet, and load then leaves the rendering to
 * it. Pictures can arrive inside a litehtml call, so busy_ marks those calls and stale_ notes an
 * arrival that a later render must take up.
 */
#include "platform/web/html_page.h"

#include <cstring>

#include "core/ui/web_address.h"
#include "platform/web/master_stylesheet.h"

namespace pikorin {
namespace {

// A missing background gives alpha 0, which canvasColor reads as "no colour here".
SDL_Color colorOf(const litehtml::background* bg) {
  if (!bg) return {0, 0, 0, 0};
  return {bg->m_color.red, bg->m_color.green, bg->m_color.blue, bg->m_color.alpha};
}

}  // namespace

HtmlPage::HtmlPage(TtfText& text, WebFetch fetch) : images_(std::move(fetch)), container_(text, images_) {
  context_.load_master_stylesheet(masterStylesheet());
  images_.setOnArrival([this] { imageArrived(); });
}

HtmlPage::~HtmlPage() {
  // The callback holds a bare this, so it is removed before the members go.
  images_.setOnArrival(nullptr);
  document_.reset();
}

void HtmlPage::load(std::string_view html, std::string address) {
  // The old document goes before the pictures and the container state that served it.
  document_.reset();
  images_.clear();
  container_.reset(address);
  address_ = std::move(address);
  busy_ = true;
  document_ = litehtml::document::createFromUTF8(std::string(html).c_str(), &container_, &context_);
  busy_ = false;
  // A picture that came during parsing needs no extra pass: the render below, or the first layout,
  // starts from the whole document anyway.
  stale_ = false;
  if (width_ > 0) render();
}

void HtmlPage::layout(int width, int viewportHeight) {
  width_ = std::max(1, width);
  container_.setViewport(width_, viewportHeight);
  render();
}

void HtmlPage::render() {
  if (!document_ || width_ <= 0) return;
  // An image that arrives during layout changes sizes the layout already used: go again.
  do {
    stale_ = false;
    busy_ = true;
    document_->render(width_);
    busy_ = false;
  } while (stale_);
}

// Outside a litehtml call the page is laid out again before onChange_ runs, so the listener
// already reads the new height.
void HtmlPage::imageArrived() {
  if (busy_) {
    stale_ = true;
    return;
  }
  render();
  if (onChange_) onChange_();
}

int HtmlPage::height() const { return document_ ? document_->height() : 0; }

void HtmlPage::draw(const RgbaPixels& target, int scrollY) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return;
  // The surface borrows the target's pixels without copying them; freeing it later leaves them
  // with the caller.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(target.pixels, target.width, target.height, 32,
                                                            target.pitch, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  {
    // The block ends the canvas before its surface is freed.
    Canvas canvas(surface);
    canvas.fill({0, 0, target.width, target.height}, SDL_Color{255, 255, 255, 255});
    if (document_) {
      canvas.fill({0, 0, target.width, target.height}, canvasColor());
      container_.setCanvas(&canvas);
      const litehtml::position clip(0, 0, target.width, target.height);
      busy_ = true;
      // With scrollY 300, the page's row 300 lands on the target's row 0.
      document_->draw(HtmlContainer::hdc(canvas), 0, -scrollY, &clip);
      busy_ = false;
      container_.setCanvas(nullptr);
    }
  }
  SDL_FreeSurface(surface);
  // A picture that arrived during the draw is taken up only now, with busy_ off again.
  if (stale_) imageArrived();
}

SDL_Color HtmlPage::canvasColor() const {
  // As in every browser, a page whose root has no background gets the body's over the whole
  // canvas, not only over the body's box.
  const auto root = document_->root();
  if (!root) return {0, 0, 0, 0};
  const SDL_Color own = colorOf(root->get_background(true));
  if (own.a != 0) return own;
  const auto body = root->select_one("body");
  return body ? colorOf(body->get_background(true)) : SDL_Color{0, 0, 0, 0};
}

std::string HtmlPage::linkAt(int x, int y) const {
  if (!document_ || !document_->root()) return {};
  // Climbs from the innermost element, so a point on bold text or a picture inside a link still
  // finds the enclosing a. An a without href is passed over.
  for (auto el = document_->root()->get_element_by_point(x, y, x, y); el; el = el->parent()) {
    const char* tag = el->get_tagName();
    const char* href = el->get_attr("href");
    if (tag && std::strcmp(tag, "a") == 0 && href) return resolveWebAddress(container_.baseAddress(), href);
  }
  return {};
}

}  // namespace pikorin
