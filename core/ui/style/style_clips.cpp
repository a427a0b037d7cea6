/*
 * Draws the shared interface pieces as vector shapes with text fields over them, and registers
 * builders for the pieces by library name. Each builder paints a single Shape from back to front,
 * because a later fill covers an earlier one. The clips start at minus half their size, which puts
 * their middle on the origin. Buttons and headers pass their two labels through the same equality
 * test twice, once for the face and once for the text, and both results must agree or the face
 * would be drawn over the labels.
 */
#include "core/ui/style/style_clips.h"

#include "core/ui/style/quest_list_clip.h"

#include <cmath>

namespace pikorin::style {

namespace {

// A bar of the close button's cross: a rectangle half-length long and half-thick thick around the
// origin, turned by the angle (radians).
std::vector<Point> bar(double halfLength, double halfThick, double angle) {
  // The corners are turned in order around the rectangle, so the polygon's outline never crosses
  // itself. At 45 degrees a point (10, 0) lands near (7.07, 7.07).
  const double c = std::cos(angle), s = std::sin(angle);
  const auto turn = [&](double x, double y) { return Point{x * c - y * s, x * s + y * c}; };
  return {turn(-halfLength, -halfThick), turn(halfLength, -halfThick), turn(halfLength, halfThick),
          turn(-halfLength, halfThick)};
}

// The drawing under a piece's labels. Labels by language live on the timeline, which is drawn
// below the clip's own children, so the face then goes on the timeline too, under them.
void addFace(Clip& clip, const std::shared_ptr<Shape>& face, bool byLanguage) {
  if (byLanguage)
    clip.addFrameChild(face, 1, 2);
  else
    clip.addChild(face);
}

// A label of one language on the frames given, or on every frame.
void addLabel(Clip& clip, const std::string& html, double size, const ButtonColours& colours, int frame) {
  auto txt = label(html, size, colours.label, true);
  // A solid rim of the lip colour keeps white letters readable on the bright face.
  txt->glow = Glow{colours.lip, 1, 3, 3, 3333, 1};
  // Frame 0 stands for every frame: the label becomes an ordinary child instead of a timeline one.
  if (frame == 0)
    clip.addChild(txt);
  else
    clip.addFrameChild(txt, frame);
}

// Japanese on frame 1 and English on frame 2 when they differ; one label on every frame otherwise.
void addLabels(Clip& clip, const std::string& ja, const std::string& en, double size, const ButtonColours& colours,
               bool isEnglish) {
  // With equal labels the clip gets no language frames and isEnglish has no effect. "OK"/"OK"
  // makes one field, "もどる"/"Back" makes two, both named "_txt", one per frame.
  if (ja == en) {
    addLabel(clip, ja, size, colours, 0);
    return;
  }
  addLabel(clip, ja, size, colours, 1);
  addLabel(clip, en, size, colours, 2);
  clip.gotoAndStop(isEnglish ? 2 : 1);
}

}  // namespace

TextStyle textStyle(double size, std::uint32_t colour, bool bold) {
  TextStyle s;
  s.size = size;
  s.color = colour;
  s.bold = bold;
  return s;
}

std::shared_ptr<TextField> label(const std::string& html, double size, std::uint32_t colour, bool bold) {
  auto txt = std::make_shared<TextField>();
  txt->name = "_txt";
  txt->mouseEnabled = false;
  txt->selectable = false;
  txt->setDefaultStyle(textStyle(size, colour, bold));
  txt->setAutoSize(AutoSize::Center);
  txt->setHtmlText(html);
  // The size is read only after the style, auto-size and text are set, since it depends on all
  // three. A text measured at 80 x 30 is put at (-40, -15).
  txt->x = -txt->width() / 2;
  txt->y = -txt->height() / 2;
  return txt;
}

std::shared_ptr<Clip> panel(double w, double h) {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  const double l = -w / 2, t = -h / 2;
  // The shadow has the rim's size and is only moved down by kShadowDrop, so the rim painted next
  // covers all but the part that sticks out.
  s->beginFill(kInk, 0.45);
  s->drawRoundRect(l, t + kShadowDrop, w, h, kPanelCorner);
  s->beginFill(kPanelRim);
  s->drawRoundRect(l, t, w, h, kPanelCorner);
  // The face loses the rim width on each side, hence twice in w and h. Taking the same width off
  // the corner radius keeps the rim equally thick around the corners. w and h must stay above
  // twice kPanelInset, or the inner well gets a negative size.
  s->beginFill(kPanel);
  s->drawRoundRect(l + kPanelRimWidth, t + kPanelRimWidth, w - 2 * kPanelRimWidth, h - 2 * kPanelRimWidth,
                   kPanelCorner - kPanelRimWidth);
  s->beginFill(kPanelInner);
  s->drawRoundRect(l + kPanelInset, t + kPanelInset, w - 2 * kPanelInset, h - 2 * kPanelInset,
                   kPanelCorner - kPanelInset / 2);
  clip->addChild(s);
  return clip;
}

std::shared_ptr<Clip> button(ButtonLook look, const std::string& labelJa, const std::string& labelEn,
                             bool isEnglish, double w, double h) {
  const ButtonColours colours = buttonColours(look);
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  // A radius of half the height turns both ends into half circles.
  const double l = -w / 2, t = -h / 2, r = h / 2;
  // The outline reaches 3 units past the face and also wraps the lip below it, which is why its
  // height includes kButtonLip.
  s->beginFill(kInk, 0.85);
  s->drawRoundRect(l - 3, t - 3, w + 6, h + kButtonLip + 6, r + 3);
  s->beginFill(colours.lip);
  s->drawRoundRect(l, t + kButtonLip, w, h, r);
  s->beginFill(colours.face);
  s->drawRoundRect(l, t, w, h, r);
  // The shine starts r / 2 in from both ends, and its radius is half its own height, so it is a
  // pill as well. For h = 100 it begins 25 units in, is 36 high and has a radius of 18.
  s->beginFill(colours.shine, 0.6);
  s->drawRoundRect(l + r / 2, t + 6, w - r, h * 0.36, h * 0.18);
  addFace(*clip, s, labelJa != labelEn);
  addLabels(*clip, labelJa, labelEn, kTextButton, colours, isEnglish);
  return clip;
}

std::shared_ptr<Clip> closeButton() {
  const ButtonColours colours = buttonColours(ButtonLook::Danger);
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  const double r = kCloseRadius;
  s->beginFill(kInk, 0.85);
  s->drawCircle(0, 2, r + 4);
  s->beginFill(kPanelRim);
  s->drawCircle(0, 0, r + 1);
  // The lip sits 3 lower than the face and its lowest point is 3 + (r - 3) = r, just within the
  // rim's r + 1.
  s->beginFill(colours.lip);
  s->drawCircle(0, 3, r - 3);
  s->beginFill(colours.face);
  s->drawCircle(0, 0, r - 4);
  s->beginFill(0xFFFFFF);
  // An eighth of a full turn, 45 degrees; the two bars turned by plus and minus this angle form
  // the cross.
  constexpr double kQuarter = 3.14159265358979323846 / 4;
  s->drawPolygon(bar(r * 0.46, 4.5, kQuarter));
  s->drawPolygon(bar(r * 0.46, 4.5, -kQuarter));
  clip->addChild(s);
  return clip;
}

std::shared_ptr<Clip> addCloseButton(Clip& box, double right, double top, double inset) {
  auto close = closeButton();
  close->name = "BtnClose";
  // right and top are in the box's own coordinates. For a 560 x 400 panel they are 280 and -200,
  // so an inset of 18 puts the button's centre at (262, -182).
  close->x = right - inset;
  close->y = top + inset;
  box.addChild(close);
  return close;
}

std::shared_ptr<Clip> header(double w, const std::string& titleJa, const std::string& titleEn, bool isEnglish) {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  const double h = kHeaderHeight, l = -w / 2, t = -h / 2;
  // The ribbon's folded ends peek out below both sides.
  s->beginFill(kHeaderLip);
  // The fifth point lies 14 units inward, halfway down the outer edge, and cuts the notch of the
  // ribbon's tail. The inner 30 units disappear under the ribbon painted later. The second polygon
  // mirrors the first by negating x.
  s->drawPolygon({{l - 18, t + 14}, {l + 30, t + 14}, {l + 30, t + h + 10}, {l - 18, t + h + 10}, {l - 4, t + h / 2 + 12}});
  s->drawPolygon({{-l + 18, t + 14}, {-l - 30, t + 14}, {-l - 30, t + h + 10}, {-l + 18, t + h + 10},
                  {-l + 4, t + h / 2 + 12}});
  s->beginFill(kInk, 0.85);
  s->drawRoundRect(l - 3, t - 3, w + 6, h + 6, 18);
  s->beginFill(kHeader);
  s->drawRoundRect(l, t, w, h, 16);
  s->beginFill(0xFFFFFF, 0.35);
  s->drawRoundRect(l + 12, t + 6, w - 24, h * 0.3, 8);
  addFace(*clip, s, titleJa != titleEn);
  // addLabel reads only the lip and label colours of this set.
  const ButtonColours ink{kHeader, 0xFFF2C8, kHeader, kTextDark};
  if (titleJa == titleEn) {
    addLabel(*clip, titleJa, kTextTitle, ink, 0);
  } else {
    addLabel(*clip, titleJa, kTextTitle, ink, 1);
    addLabel(*clip, titleEn, kTextTitle, ink, 2);
    clip->gotoAndStop(isEnglish ? 2 : 1);
  }
  return clip;
}

std::shared_ptr<Shape> backdrop(double ox, double oy) {
  auto s = std::make_shared<Shape>();
  s->name = "Backdrop";
  s->beginFill(kBackdrop, kBackdropAlpha);
  // For a piece standing unscaled at the screen's centre (320, 480), the corner to pass is (-320,
  // -480).
  s->drawRect(ox, oy, 640, 960);
  return s;
}

std::shared_ptr<Shape> inputFace(double w, double h) {
  auto s = std::make_shared<Shape>();
  s->name = "InputFace";
  s->beginFill(kFieldRim);
  // The rim extends 4 units outside the given size, so the drawing covers w + 8 by h + 8 and
  // neighbours need that room.
  s->drawRoundRect(-4, -4, w + 8, h + 8, 16);
  s->beginFill(kFieldFace);
  s->drawRoundRect(0, 0, w, h, 12);
  s->beginFill(0xE7E4F5);
  s->drawRoundRect(4, 3, w - 8, 6, 3);
  return s;
}

void addStyleClips(ClipLibrary& library, bool isEnglish) {
  // The library receives functions, not finished pieces. They capture isEnglish by value because
  // they outlive this call.
  library.add("MC_Panel", [] { return panel(560, 400); });
  library.add("MC_BtnOK", [isEnglish] { return button(ButtonLook::Primary, "OK", "OK", isEnglish); });
  library.add("MC_BtnYes", [isEnglish] { return button(ButtonLook::Primary, "はい", "Yes", isEnglish); });
  library.add("MC_BtnBack", [isEnglish] { return button(ButtonLook::Secondary, "もどる", "Back", isEnglish); });
  library.add("MC_BtnLater", [isEnglish] { return button(ButtonLook::Secondary, "あとで", "Later", isEnglish); });
  library.add("MC_BtnClose", [] { return closeButton(); });
  library.add("MC_Header", [isEnglish] { return header(560, "", "", isEnglish); });
  library.add("MC_Gokou", [] { return halo(); });
  addQuestListClip(library, isEnglish);
}

}  // namespace pikorin::style
