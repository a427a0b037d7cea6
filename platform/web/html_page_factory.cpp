/*
 * Builds the web pages of the game's view, each tied to a shared hold on the font. The factory
 * keeps one reference and gives another to every page it makes, so a page can outlive the factory.
 */
#include "platform/web/html_page_factory.h"

#include <memory>
#include <utility>

#include "platform/web/html_page.h"

namespace pikorin {

namespace {

// An HtmlPage that holds the font it draws with.
class FontHoldingPage final : public WebPage {
 public:
  // page_ keeps using the object behind text_, so text_ has to be set first.
  FontHoldingPage(std::shared_ptr<TtfText> text, WebFetch fetch) : text_(std::move(text)), page_(*text_, std::move(fetch)) {}

  void load(std::string_view html, std::string address) override { page_.load(html, std::move(address)); }
  const std::string& address() const override { return page_.address(); }
  const std::string& title() const override { return page_.title(); }
  void layout(int width, int viewportHeight) override { page_.layout(width, viewportHeight); }
  int height() const override { return page_.height(); }
  void draw(const RgbaPixels& target, int scrollY) override { page_.draw(target, scrollY); }
  std::string linkAt(int x, int y) const override { return page_.linkAt(x, y); }
  void setOnChange(std::function<void()> onChange) override { page_.setOnChange(std::move(onChange)); }

 private:
  // Must stay declared before page_: members are built in this order and destroyed in reverse, so
  // the font is there for the page's whole life.
  std::shared_ptr<TtfText> text_;
  HtmlPage page_;
};

}  // namespace

WebPageFactory htmlPageFactory(std::shared_ptr<TtfText> font) {
  return [font = std::move(font)](WebFetch images) -> std::unique_ptr<WebPage> {
    return std::make_unique<FontHoldingPage>(font, std::move(images));
  };
}

}  // namespace pikorin
