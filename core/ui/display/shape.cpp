/*
 * Records each drawing call as a primitive with its own box and a copy of the current styles, then
 * answers bounds and hit tests from that list. Changes to the list raise the revision, while a
 * change of style alone does not.
 */
#include "core/ui/display/shape.h"

#include <algorithm>
#include <cmath>

namespace pikorin {

namespace {

Box pointsBox(const std::vector<Point>& pts) {
  Box r;
  // Box::of marks even a zero-size box as not empty, so a single point counts in the union.
  for (const Point& p : pts) r = r.united(Box::of(p.x, p.y, 0, 0));
  return r;
}

// Counts the edges crossed by a ray going right from p; an odd count means inside. Starting j at
// the last point includes the closing edge. The y comparison skips horizontal edges, so the
// division never meets a zero height.
bool insidePolygon(const std::vector<Point>& pts, Point p) {
  bool in = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point& a = pts[i];
    const Point& b = pts[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool insideRoundRect(const Box& r, double radius, Point p) {
  if (!r.contains(p)) return false;
  // A radius above half the shorter side would cross the clamp bounds below: a 20 by 10 box with
  // radius 8 uses 5.
  radius = std::min({radius, r.width / 2, r.height / 2});
  // (cx, cy) is the nearest point of the box shrunk by the radius, so only points near a corner
  // can be too far away.
  const double cx = std::clamp(p.x, r.left() + radius, r.right() - radius);
  const double cy = std::clamp(p.y, r.top() + radius, r.bottom() - radius);
  return std::hypot(p.x - cx, p.y - cy) <= radius;
}

}  // namespace

void Shape::push(ShapePrimitive p) {
  p.fill = fill_;
  p.line = line_;
  primitives_.push_back(std::move(p));
  ++revision_;
}

void Shape::drawRect(double x, double y, double w, double h) {
  push({ShapePrimitive::Kind::Box, Box::of(x, y, w, h), 0, {}, {}, {}});
}

void Shape::drawRoundRect(double x, double y, double w, double h, double cornerRadius) {
  push({ShapePrimitive::Kind::RoundRect, Box::of(x, y, w, h), cornerRadius, {}, {}, {}});
}

void Shape::drawCircle(double cx, double cy, double radius) {
  push({ShapePrimitive::Kind::Circle, Box::of(cx - radius, cy - radius, 2 * radius, 2 * radius), 0, {}, {}, {}});
}

void Shape::drawPolygon(std::vector<Point> points) {
  if (points.size() < 2) return;
  const Box box = pointsBox(points);
  push({ShapePrimitive::Kind::Polygon, box, 0, std::move(points), {}, {}});
}

void Shape::clear() {
  primitives_.clear();
  fill_.reset();
  line_.reset();
  ++revision_;
}

Box Shape::contentBounds(bool withStrokes) const {
  Box r;
  // A stroke is centred on the edge, so a thickness of 4 adds 2 on each side.
  for (const auto& p : primitives_) r = r.united(withStrokes && p.line ? p.box.inflated(p.line->thickness / 2) : p.box);
  return r;
}

bool Shape::hitsLocal(Point local) const {
  for (const auto& p : primitives_) {
    // Outlines take no hits, but a fill with alpha 0 still does.
    if (!p.fill) continue;
    switch (p.kind) {
      case ShapePrimitive::Kind::Box:
        if (p.box.contains(local)) return true;
        break;
      case ShapePrimitive::Kind::RoundRect:
        if (insideRoundRect(p.box, p.cornerRadius, local)) return true;
        break;
      case ShapePrimitive::Kind::Circle:
        if (std::hypot(local.x - (p.box.x + p.box.width / 2), local.y - (p.box.y + p.box.height / 2)) <= p.box.width / 2)
          return true;
        break;
      case ShapePrimitive::Kind::Polygon:
        if (insidePolygon(p.points, local)) return true;
        break;
    }
  }
  return false;
}

}  // namespace pikorin
