/*
 * Answers litehtml's calls while it lays out and paints a page: text is measured and drawn through
 * TtfText, pictures are looked up in WebImages, and painting goes to a Canvas. reset and
 * setViewport prepare for a page; create_font then hands out the handles that text_width and
 * draw_text take. Picture addresses go through resolve, which starts from the page's own address
 * until set_base_url gives another. Drawing calls receive the canvas as hdc, while the clip calls
 * have no such argument and use canvas_.
 */
#include "platform/web/html_container.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/text/line_break.h"
#include "core/ui/web_address.h"

namespace pikorin {
namespace {

// The hdc litehtml passes along must be a Canvas pointer turned into an integer; nothing here can
// check that.
Canvas& canvasOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<Canvas*>(hdc); }

SDL_Color sdlColor(const litehtml::web_color& c) { return {c.red, c.green, c.blue, c.alpha}; }

PixelBox boxOf(const litehtml::position& p) { return {p.x, p.y, p.width, p.height}; }

CornerRadii radiiOf(const litehtml::border_radiuses& r) {
  // The values are matched by position: clockwise from the top left, x before y, as CornerRadii
  // declares them.
  return {r.top_left_x,     r.top_left_y,     r.top_right_x,   r.top_right_y,
          r.bottom_right_x, r.bottom_right_y, r.bottom_left_x, r.bottom_left_y};
}

Canvas::Side sideOf(const litehtml::border& b) {
  // A side with style none or hidden gets width 0, so frame neither paints it nor moves the inner
  // edge in for it.
  const bool drawn = b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
  return {drawn ? std::max(0, b.width) : 0, sdlColor(b.color)};
}

// Tiles a picture from (startX, startY) in steps of its size, in the directions `repeat`
// allows, over `area` (the picture's own clip).
void tile(Canvas& canvas, SDL_Surface* picture, const PixelBox& area, int startX, int startY, int w, int h,
          litehtml::background_repeat repeat) {
  const bool alongX = repeat == litehtml::background_repeat_repeat || repeat == litehtml::background_repeat_repeat_x;
  const bool alongY = repeat == litehtml::background_repeat_repeat || repeat == litehtml::background_repeat_repeat_y;
  // Finds the last tile position at or before the edge, so that no strip stays bare. Start 10,
  // step 20, edge 75 gives 70; start 50, step 20, edge 5 steps back three tiles to -10. Integer
  // division rounds towards zero, so a start beyond the edge needs its own branch that rounds up.
  auto firstOf = [](int start, int step, int edge) {
    if (start <= edge) return start + (edge - start) / step * step;
    return start - ((start - edge + step - 1) / step) * step;
  };
  const int x0 = alongX ? firstOf(startX, w, area.x) : startX;
  const int y0 = alongY ? firstOf(startY, h, area.y) : startY;
  // Without repetition the end lies one past the start, so the loop runs exactly once in that
  // direction.
  const int x1 = alongX ? area.x + area.width : x0 + 1;
  const int y1 = alongY ? area.y + area.height : y0 + 1;
  canvas.pushClip(area);
  for (int y = y0; y < y1; y += h)
    for (int x = x0; x < x1; x += w) canvas.image(picture, {x, y, w, h});
  canvas.popClip();
}

// Slanting leaves the advances as they are, but SDL_ttf counts the slant of the last glyph in
// a run's width, which would open a gap after every italic word.
FontFace advanceStyle(FontFace style) { return {style.bold, false}; }

}  // namespace

HtmlContainer::HtmlContainer(TtfText& text, WebImages& images) : text_(text), images_(images) {}

// Clearing fonts_ voids the handles given out so far, and numbering starts at 1 again. A document
// laid out before the reset must not be measured or drawn after it.
void HtmlContainer::reset(std::string address) {
  page_ = std::move(address);
  base_ = page_;
  title_.clear();
  fonts_.clear();
}

void HtmlContainer::setViewport(int width, int height) {
  viewportWidth_ = width;
  viewportHeight_ = height;
}

const HtmlContainer::Font* HtmlContainer::font(litehtml::uint_ptr handle) const {
  // A handle is the index in fonts_ plus one, which leaves 0 to mean no font. For a handle out of
  // range the callers measure 0 or draw nothing.
  return handle >= 1 && handle <= fonts_.size() ? &fonts_[handle - 1] : nullptr;
}

std::string HtmlContainer::resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
  // A given baseurl may itself be relative, so it is resolved against base_ first and src against
  // the result. A null src counts as an empty address.
  const std::string base = baseurl && *baseurl ? resolveWebAddress(base_, baseurl) : base_;
  return resolveWebAddress(base, src ? src : "");
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t*, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  // The family name is ignored, since all text uses the one game font. It has a single bold, so
  // weights from 600 up are bold and 500 is still regular. The size is kept at 1 or more.
  Font f{std::max(1, size), FontFace{weight >= 600, italic == litehtml::fontStyleItalic},
         (decoration & litehtml::font_decoration_underline) != 0,
         (decoration & litehtml::font_decoration_linethrough) != 0, {}};
  f.metrics = text_.metrics(f.size, f.style);
  if (fm) {
    fm->ascent = f.metrics.ascent;
    fm->descent = f.metrics.descent;
    fm->height = f.metrics.lineSkip;
    fm->x_height = f.metrics.xHeight;
    // Spaces have to be drawn only when a line runs under or through them; otherwise litehtml may
    // skip them.
    fm->draw_spaces = f.underline || f.lineThrough;
  }
  fonts_.push_back(f);
  return fonts_.size();
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
  const Font* f = font(handle);
  return f && text ? text_.width(text, f->size, advanceStyle(f->style)) : 0;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                              litehtml::web_color color, const litehtml::position& pos) {
  const Font* f = font(handle);
  if (!f || !text) return;
  Canvas& canvas = canvasOf(hdc);
  // The baseline is found from the bottom of the box, and the run's top lies one ascent above it:
  // bottom 100, descent 5 and ascent 20 give baseline 95 and top 75.
  const int baseline = pos.bottom() - f->metrics.descent;
  // Spaces and tabs have no ink, so rendering is skipped for them, but the lines below are still
  // drawn to keep an underline unbroken between words.
  const bool blank = std::all_of(text, text + std::strlen(text), [](char c) { return c == ' ' || c == '\t'; });
  if (!blank) {
    if (SDL_Surface* run = text_.render(text, f->size, f->style)) {
      canvas.text(run, pos.x, baseline - f->metrics.ascent, sdlColor(color));
      SDL_FreeSurface(run);
    }
  }
  if (f->underline || f->lineThrough) {
    const int thickness = std::max(1, f->size / 16);
    // This is the same measure text_width gives the layout, so the lines of neighbouring words
    // meet without gap or overlap. At size 32 the line is 2 pixels thick and an underline starts 3
    // pixels below the baseline.
    const int width = text_.width(text, f->size, advanceStyle(f->style));
    if (f->underline) canvas.fill({pos.x, baseline + std::max(1, f->size / 10), width, thickness}, sdlColor(color));
    if (f->lineThrough)
      canvas.fill({pos.x, baseline - f->metrics.xHeight / 2 - thickness / 2, width, thickness}, sdlColor(color));
  }
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  Canvas& canvas = canvasOf(hdc);
  if (!marker.image.empty()) {
    // When the picture isn't found, the marker falls through to the shape for its type.
    if (SDL_Surface* picture = images_.find(resolve(marker.image.c_str(), marker.baseurl))) {
      canvas.image(picture, boxOf(marker.pos));
      return;
    }
  }
  const PixelBox box = boxOf(marker.pos);
  const SDL_Color color = sdlColor(marker.color);
  // Radii of half the box turn it into an ellipse, or a circle when it is square: an 8 by 8 box
  // gets radii of 4.
  const CornerRadii round{box.width / 2, box.height / 2, box.width / 2, box.height / 2,
                          box.width / 2, box.height / 2, box.width / 2, box.height / 2};
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_circle: {
      // The ring is a fifth of the width but at least 1 pixel: a box 10 wide gets a ring of 2
      // around a hole of 6.
      const Canvas::Side ring{std::max(1, box.width / 5), color};
      canvas.frame(box, round, ring, ring, ring, ring);
      return;
    }
    case litehtml::list_style_type_square:
      canvas.fill(box, color);
      return;
    // Every type not handled above is drawn as a filled disc.
    default:
      canvas.fill(box, color, round);
      return;
  }
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // Only asks for the picture; get_image_size and the drawing calls look it up later under the
  // same resolved address, so all of them must go through resolve.
  images_.request(resolve(src, baseurl));
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
  SDL_Surface* picture = images_.find(resolve(src, baseurl));
  // A picture that isn't found measures 0 by 0, so the layout has no natural size for it until it
  // asks again.
  sz.width = picture ? picture->w : 0;
  sz.height = picture ? picture->h : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  Canvas& canvas = canvasOf(hdc);
  // The root's background is the page's canvas: it covers everything, not just the root box.
  const PixelBox area = bg.is_root ? PixelBox{0, 0, canvas.width(), canvas.height()} : boxOf(bg.clip_box);
  // The colour goes down first, so it shows through transparent parts of the picture and stands
  // alone when there is none. A fully transparent colour paints nothing.
  canvas.fill(area, sdlColor(bg.color), bg.is_root ? CornerRadii{} : radiiOf(bg.border_radius));
  if (bg.image.empty()) return;
  SDL_Surface* picture = images_.find(resolve(bg.image.c_str(), bg.baseurl.c_str()));
  if (!picture) return;
  // A size of 0 or less means none was given, and the picture's own size is used. The check below
  // matters because tile divides by w and h and steps its loops by them.
  const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->w;
  const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->h;
  if (w <= 0 || h <= 0) return;
  tile(canvas, picture, boxOf(bg.clip_box), bg.position_x, bg.position_y, w, h, bg.repeat);
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& drawPos, bool) {
  if (!borders.is_visible()) return;
  canvasOf(hdc).frame(boxOf(drawPos), radiiOf(borders.radius), sideOf(borders.left), sideOf(borders.top),
                      sideOf(borders.right), sideOf(borders.bottom));
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption) { title_ = caption ? caption : ""; }

void HtmlContainer::set_base_url(const litehtml::tchar_t* baseUrl) {
  // Resolving against page_ rather than base_ keeps repeated calls from building on one another.
  // An empty address leaves the base as it was.
  if (baseUrl && *baseUrl) base_ = resolveWebAddress(page_, baseUrl);
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Only Latin letters change case; Japanese text has none.
  bool wordStart = true;
  for (char& c : text) {
    // toupper, tolower and isspace are undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart))
      c = static_cast<char>(std::toupper(u));
    else if (tt == litehtml::text_transform_lowercase)
      c = static_cast<char>(std::tolower(u));
    // Only white space starts a new word, so capitalising turns "well-known fact" into "Well-known
    // Fact".
    wordStart = std::isspace(u) != 0;
  }
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool validX,
                             bool validY) {
  // del_clip makes the same test, so pushes and pops stay paired as long as canvas_ doesn't change
  // between them.
  if (!canvas_) return;
  // An axis without a limit gets a range from -2^28 to 2^28, which pushClip cuts down to the clip
  // already in force. The sum of start and length still fits in an int.
  constexpr int kFar = 1 << 28;
  canvas_->pushClip({validX ? pos.x : -kFar, validY ? pos.y : -kFar, validX ? pos.width : 2 * kFar,
                     validY ? pos.height : 2 * kFar});
}

void HtmlContainer::del_clip() {
  if (canvas_) canvas_->popClip();
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // Media queries see the viewport as both window and device, the same size get_client_rect gives
  // the layout, so setViewport has to come before either is asked.
  media.width = media.device_width = viewportWidth_;
  media.height = media.device_height = viewportHeight_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "ja";
  culture = "ja-JP";
}

void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                               const std::function<void(const litehtml::tchar_t*)>& onSpace) {
  // Line breaks are possible only between the pieces handed over here. Each pointer is valid just
  // for the duration of its callback, and null text counts as empty.
  for (const TextPiece& piece : splitForLineBreaks(text ? text : ""))
    (piece.isSpace ? onSpace : onWord)(piece.text.c_str());
}

}  // namespace pikorin
