#pragma once
// Points, rectangles and 2D affine transforms of the display tree. Coordinates are design points,
// y grows downwards, angles are degrees clockwise on screen.

#include <algorithm>
#include <cmath>
#include <limits>

namespace pikorin {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-aligned rectangle. An empty rectangle (no content) has width and height 0 and is
// ignored by unions.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool empty = true;

  static Box of(double x, double y, double w, double h) { return Box{x, y, w, h, false}; }
  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return !empty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }

  Box united(const Box& o) const {
    if (o.empty) return *this;
    if (empty) return o;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return of(l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t);
  }
  Box inflated(double d) const { return empty ? *this : of(x - d, y - d, width + 2 * d, height + 2 * d); }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale, then rotate (degrees), then translate: the transform of a display object in its parent.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double rad = rotationDeg * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    return Matrix{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // this after inner: first inner, then this.
  Matrix operator*(const Matrix& inner) const {
    return Matrix{a * inner.a + c * inner.b,         b * inner.a + d * inner.b,
                  a * inner.c + c * inner.d,         b * inner.c + d * inner.d,
                  a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }

  // The inverse; a degenerate matrix (a scale of 0) gives a matrix that maps everything far away,
  // so nothing hits an object that has vanished.
  Matrix inverted() const {
    const double det = a * d - b * c;
    if (det == 0) {
      const double far = std::numeric_limits<double>::infinity();
      return Matrix{0, 0, 0, 0, far, far};
    }
    return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  // The bounding box of a rectangle after this transform.
  Box mapBox(const Box& r) const {
    if (r.empty) return r;
    const Point p[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}), apply({r.left(), r.bottom()}),
                        apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return Box::of(l, t, rr - l, bb - t);
  }
};

}  // namespace pikorin
