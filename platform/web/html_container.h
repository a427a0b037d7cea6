#pragma once
// The bridge between litehtml and the game: fonts and text through TtfText, pictures through
// WebImages, drawing through Canvas (the hdc litehtml passes around is a Canvas*), and
// Japanese-aware line breaking.

#include <litehtml/litehtml.h>

#include <string>
#include <vector>

#include "platform/ttf_text.h"
#include "platform/web/canvas.h"
#include "platform/web/web_images.h"

namespace pikorin {

class HtmlContainer final : public litehtml::document_container {
 public:
  HtmlContainer(TtfText& text, WebImages& images);

  // Starts over for a new document from `address`; relative addresses resolve against it or
  // against the document's <base>.
  void reset(std::string address);
  const std::string& baseAddress() const { return base_; }
  const std::string& title() const { return title_; }
  void setViewport(int width, int height);

  // The canvas of the draw in progress (litehtml's clip calls do not name one); null after it.
  void setCanvas(Canvas* canvas) { canvas_ = canvas; }
  static litehtml::uint_ptr hdc(Canvas& canvas) { return reinterpret_cast<litehtml::uint_ptr>(&canvas); }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "IPAPGothic"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redrawOnReady) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& drawPos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* baseUrl) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  // Outside style sheets are not fetched: the game's pages carry their styles inline.
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                bool validY) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                  const std::function<void(const litehtml::tchar_t*)>& onSpace) override;

 private:
  struct Font {
    int size;
    FontFace style;
    bool underline;
    bool lineThrough;
    FontMetrics metrics;
  };
  const Font* font(litehtml::uint_ptr handle) const;
  std::string resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;

  TtfText& text_;
  WebImages& images_;
  std::string page_;
  std::string base_;
  std::string title_;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;
  std::vector<Font> fonts_;
  Canvas* canvas_ = nullptr;
};

}  // namespace pikorin
