/*
 * Builds the small display pieces that the battle HUD and the effect clips share. hudText places
 * itself through topForMiddle, and languageLabel passes its label maker to byLanguage, which
 * builds both languages at once. No state is kept; the draw functions add to the caller's Shape,
 * where later fills cover earlier ones, so their order matters.
 */
#include "battle/battle_art.h"

#include <cmath>

#include "core/ui/display/text_measurer.h"
#include "core/ui/style/palette.h"
#include "core/ui/style/style_clips.h"

namespace pikorin::battle_art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRim = 3333;  // a glow strength that draws a solid outline
}  // namespace

double topForMiddle(double size, double middleY) {
  const double line = textMeasurer().lineMetrics(style::textStyle(size, 0, true)).height();
  return middleY - line / 2 - TextField::kGutter;
}

std::shared_ptr<TextField> hudText(const std::string& name, double size, std::uint32_t colour, AutoSize anchor,
                                   double x, double y, const std::string& html) {
  auto txt = std::make_shared<TextField>();
  txt->name = name;
  txt->mouseEnabled = false;
  txt->setDefaultStyle(style::textStyle(size, colour, true));
  txt->setAutoSize(anchor);
  txt->setHtmlText(html);
  txt->glow = Glow{style::kInk, 1, 3, 3, kRim, 1};
  // Measured only now, since the width follows from the style and text set above. A text 80 wide
  // at x 0 lands at -40 for Center and -80 for Right.
  const double w = txt->width();
  txt->x = anchor == AutoSize::Center ? x - w / 2 : anchor == AutoSize::Right ? x - w : x;
  txt->y = topForMiddle(size, y);
  return txt;
}

std::shared_ptr<Clip> holder(const std::string& name, double x, double y) {
  auto c = std::make_shared<Clip>();
  c->name = name;
  c->x = x;
  c->y = y;
  return c;
}

std::shared_ptr<Clip> byLanguage(const std::string& name, const std::function<DisplayPtr(bool isEnglish)>& make,
                                 bool isEnglish) {
  auto c = holder(name);
  c->addFrameChild(make(false), 1);
  c->addFrameChild(make(true), 2);
  c->gotoAndStop(isEnglish ? 2 : 1);
  return c;
}

std::shared_ptr<Clip> languageLabel(const std::string& name, const std::string& ja, const std::string& en,
                                    double size, std::uint32_t colour, bool isEnglish) {
  auto c = byLanguage(
      name,
      [&](bool english) {
        auto txt = style::label(english ? en : ja, size, colour, true);
        txt->glow = Glow{style::kInk, 1, 3, 3, kRim, 1};
        return txt;
      },
      isEnglish);
  c->mouseEnabled = false;
  c->mouseChildren = false;
  return c;
}

void drawRoundButton(Shape& s, double r, std::uint32_t face, std::uint32_t lip, std::uint32_t shine) {
  s.beginFill(style::kInk, 0.85);
  s.drawCircle(0, 3, r + 4);
  s.beginFill(style::kPanelRim);
  s.drawCircle(0, 0, r + 1);
  // With r 38 the lip reaches down to 38 and the face only to 34, so a strip of lip shows below
  // it.
  s.beginFill(lip);
  s.drawCircle(0, 3, r - 3);
  s.beginFill(face);
  s.drawCircle(0, 0, r - 4);
  s.beginFill(shine, 0.55);
  s.drawRoundRect(-r * 0.5, -r * 0.78, r, r * 0.32, r * 0.16);
}

void drawCoin(Shape& s, double cx, double cy, double r) {
  s.beginFill(style::kInk);
  s.drawCircle(cx, cy + 1, r + 2);
  s.beginFill(0xD98E1C);
  s.drawCircle(cx, cy, r);
  s.beginFill(0xFFC23D);
  s.drawCircle(cx, cy - 1, r * 0.8);
  s.beginFill(0xD98E1C);
  s.drawRoundRect(cx - r * 0.14, cy - r * 0.5, r * 0.28, r, r * 0.14);
  s.beginFill(0xFFF2C8, 0.9);
  s.drawCircle(cx - r * 0.42, cy - r * 0.42, r * 0.16);
}

void drawStar(Shape& s, double cx, double cy, double outer, double inner, int points) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    // Even i gives an outer point, odd i an inner one; i 0 is straight up, as y grows downwards.
    const double a = i * kPi / points, rr = i % 2 ? inner : outer;
    p.push_back({cx + std::sin(a) * rr, cy - std::cos(a) * rr});
  }
  s.drawPolygon(std::move(p));
}

}  // namespace pikorin::battle_art
