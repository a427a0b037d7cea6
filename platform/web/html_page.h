#pragma once
// A web page laid out and drawn by litehtml through the game's own container.

#include <litehtml/litehtml.h>

#include <memory>

#include "core/ui/web_page.h"
#include "platform/ttf_text.h"
#include "platform/web/html_container.h"
#include "platform/web/web_images.h"

namespace pikorin {

class HtmlPage final : public WebPage {
 public:
  // `text` must outlive the page; `fetch` brings the page's images.
  HtmlPage(TtfText& text, WebFetch fetch);
  ~HtmlPage() override;

  void load(std::string_view html, std::string address) override;
  const std::string& address() const override { return address_; }
  const std::string& title() const override { return container_.title(); }
  void layout(int width, int viewportHeight) override;
  int height() const override;
  void draw(const RgbaPixels& target, int scrollY) override;
  std::string linkAt(int x, int y) const override;
  void setOnChange(std::function<void()> onChange) override { onChange_ = std::move(onChange); }

 private:
  void imageArrived();
  void render();
  SDL_Color canvasColor() const;

  WebImages images_;
  HtmlContainer container_;
  litehtml::context context_;
  litehtml::document::ptr document_;
  std::string address_;
  int width_ = 0;
  // Set while litehtml is busy with the document, when an image that arrives at once must wait.
  bool busy_ = false;
  bool stale_ = false;
  std::function<void()> onChange_;
};

}  // namespace pikorin
