/*
 * Draws the missile, the colony and the meteor as vector shapes, each built in one Shape and
 * wrapped by inert(). Later fills cover earlier ones, so each function draws from back to front:
 * fire first, then the body, then details. A line style stays on until noLine(), which is why the
 * flames come before it and the highlights after.
 */
#include "battle/strike_art.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "core/ui/display/shape.h"
#include "core/ui/style/palette.h"

namespace pikorin {

namespace {

// Mouse input is switched off for the clip and its children, so a strike passing over the battle
// takes no taps.
std::shared_ptr<Clip> inert(const std::shared_ptr<Shape>& art) {
  auto c = std::make_shared<Clip>();
  c->addChild(art);
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

}  // namespace

std::shared_ptr<Clip> makeMissile() {
  auto s = std::make_shared<Shape>();
  s->beginFill(0xFF9A3C, 0.9);  // the exhaust
  // The missile stands upright: its flame reaches down to y 120 and its nose up to y −96.
  s->drawPolygon({{-16, 70}, {0, 120}, {16, 70}});
  s->beginFill(0xFFE34D);
  s->drawPolygon({{-9, 70}, {0, 100}, {9, 70}});
  s->lineStyle(3, style::kInk);
  s->beginFill(0xF0587A);  // fins
  s->drawPolygon({{-18, 30}, {-40, 72}, {-18, 66}});
  s->drawPolygon({{18, 30}, {40, 72}, {18, 66}});
  s->beginFill(0xE9EEFF);  // the body
  s->drawRoundRect(-18, -50, 36, 120, 8);
  s->beginFill(0xF0587A);  // the nose
  s->drawPolygon({{-18, -48}, {0, -96}, {18, -48}});
  s->beginFill(0x8E95E0);
  s->drawRect(-18, 10, 36, 12);
  s->noLine();
  s->beginFill(0xFFFFFF, 0.7);
  s->drawRoundRect(-12, -44, 6, 90, 3);
  return inert(s);
}

std::shared_ptr<Clip> makeColony() {
  auto s = std::make_shared<Shape>();
  // A long cylinder with mirrors along it, tilted down to the left, a trail of fire behind.
  const double a = -0.35, c = std::cos(a), n = std::sin(a);
  // Takes the points by value and returns them rotated by `a`, about −20 degrees. The left end
  // (−130, 0) lands near (−122, 45), lower on the screen because y grows downward.
  const auto turn = [&](std::vector<Point> p) {
    for (Point& q : p) q = {q.x * c - q.y * n, q.x * n + q.y * c};
    return p;
  };
  s->beginFill(0xFF9A3C, 0.7);
  // The fire starts at x 120, inside the hull that ends at 130, so the hull hides the seam.
  s->drawPolygon(turn({{120, -34}, {210, -10}, {210, 10}, {120, 34}}));
  s->lineStyle(3, style::kInk);
  s->beginFill(0xC9CCF2);
  s->drawPolygon(turn({{-130, -34}, {130, -34}, {130, 34}, {-130, 34}}));
  s->beginFill(0x8E95E0);
  for (double x : {-90.0, -20.0, 50.0}) s->drawPolygon(turn({{x, -34}, {x + 50, -34}, {x + 50, -12}, {x, -12}}));
  s->beginFill(0x9CF0FF);
  for (double x : {-90.0, -20.0, 50.0}) s->drawPolygon(turn({{x, 12}, {x + 50, 12}, {x + 50, 34}, {x, 34}}));
  s->beginFill(0xE9EEFF);
  // A circle needs only its centre turned, so this is the rotation of (−130, 0) written out.
  s->drawCircle(-130 * c, -130 * n, 36);
  s->noLine();
  s->beginFill(0x5A5F92);
  s->drawCircle(-130 * c, -130 * n, 14);
  return inert(s);
}

std::shared_ptr<Clip> makeMeteor() {
  auto s = std::make_shared<Shape>();
  s->beginFill(0xF0587A, 0.7);  // the tail, widest at the rock
  // The three flames share the base line y 0 and shrink inward, from 230 to 170 to 110 high.
  s->drawPolygon({{-70, 0}, {0, -230}, {70, 0}});
  s->beginFill(0xFF9A3C, 0.85);
  s->drawPolygon({{-55, 0}, {0, -170}, {55, 0}});
  s->beginFill(0xFFE34D);
  s->drawPolygon({{-36, 0}, {0, -110}, {36, 0}});
  s->lineStyle(4, style::kInk);
  s->beginFill(0x8A5A2B);
  s->drawCircle(0, 20, 62);
  s->noLine();
  s->beginFill(0x5E3A1A);
  // The craters and the highlight after them lie inside the rock's radius of 62; the highlight
  // reaches farthest, about 53 from its centre.
  for (auto [x, y, r] : {std::tuple{-22.0, 4.0, 14.0}, {24.0, 30.0, 11.0}, {-6.0, 46.0, 8.0}, {30.0, -6.0, 7.0}})
    s->drawCircle(x, y, r);
  s->beginFill(0xFFE34D, 0.5);
  s->drawCircle(-24, -16, 10);
  return inert(s);
}

}  // namespace pikorin
