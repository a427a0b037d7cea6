/*
 * Turns shape primitives into a mesh of coloured parts, and turns contours into pixel rectangles.
 * buildShapeMesh makes a closed path of each round rectangle, circle or polygon, and MeshBuilder
 * fills it by ear clipping or rings it with a strip of triangles; plain boxes stay rectangles
 * without vertices. Triangle parts share one vertex and one index list and also carry their
 * contours, the form scanContours reads. Parts are appended in painting order, so later ones lie
 * over earlier ones.
 */
#include "platform/shape_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace pikorin {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Twice the signed area of triangle o, a, b: positive when the turn is clockwise on screen, where
// y grows downwards, and zero when the points are in line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double signedArea(const std::vector<Point>& p) {
  double a = 0;
  // j trails i by one and starts at the last point, so the closing edge is counted too. The
  // rectangle (0,0), (2,0), (2,1), (0,1) sums to 4 and gives area 2.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

// Needs a triangle of positive area. Points on an edge count as inside, so an ear that touches
// another corner is refused.
bool insideTriangle(Point p, Point a, Point b, Point c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Segments for an arc of this radius: enough that no chord strays more than a quarter point.
int arcSegments(double radius, double sweep) {
  // A chord spanning the angle step strays radius * (1 - cos(step / 2)) from the arc; this solves
  // for a stray of 0.25. Radius 10 gives a step of about 0.448, so a quarter turn takes 4
  // segments. The clamps keep acos in its domain and tiny radii from dividing by zero.
  const double step = 2 * std::acos(std::clamp(1 - 0.25 / std::max(radius, 0.25), -1.0, 1.0));
  return std::clamp(static_cast<int>(std::ceil(sweep / std::max(step, 1e-3))), 2, 64);
}

std::vector<Point> ellipse(double cx, double cy, double rx, double ry) {
  // The larger radius sets the count, so the flatter direction gets more points than it needs. The
  // first point is not repeated at the end: paths close themselves.
  const int n = std::max(8, arcSegments(std::max(rx, ry), 2 * kPi));
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return out;
}

std::vector<Point> roundRect(const Box& b, double r) {
  // A radius over half the shorter side would make the corner arcs overlap.
  r = std::clamp(r, 0.0, std::min(b.width, b.height) / 2);
  if (r <= 0) return {{b.left(), b.top()}, {b.right(), b.top()}, {b.right(), b.bottom()}, {b.left(), b.bottom()}};
  const int n = arcSegments(r, kPi / 2);
  // The order of the centres must match the start angles below: corner 0 starts at -90 degrees,
  // straight up from the top right centre.
  const Point centres[4] = {{b.right() - r, b.top() + r}, {b.right() - r, b.bottom() - r},
                            {b.left() + r, b.bottom() - r}, {b.left() + r, b.top() + r}};
  std::vector<Point> out;
  for (int corner = 0; corner < 4; ++corner) {
    const double start = -kPi / 2 + corner * kPi / 2;  // clockwise on screen from the top right
    // Both ends of the arc are included; the straight sides are the joins between one corner's
    // last point and the next one's first.
    for (int i = 0; i <= n; ++i) {
      const double t = start + (kPi / 2) * i / n;
      out.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
    }
  }
  return out;
}

class MeshBuilder {
 public:
  explicit MeshBuilder(ShapeMesh& mesh) : mesh_(mesh) {}

  // A closed path with its fill, its outline, or both.
  void path(const std::vector<Point>& points, const std::optional<FillStyle>& fill, const std::optional<LineStyle>& line) {
    // The shortcut needs both to be opaque: through a translucent line the fill must show under
    // its inner half, and the two areas would not blend that way.
    if (fill && line && fill->alpha >= 1 && line->alpha >= 1) return filledOutline(points, *fill, *line);
    if (fill) polygon(points, fill->color, static_cast<float>(fill->alpha));
    if (line) outline(points, *line);
  }

  void rect(const Box& b, std::uint32_t rgb, float alpha) {
    if (b.width <= 0 || b.height <= 0) return;
    // A rectangle has no triangles, so its index range is empty and the box alone describes it.
    MeshPart part{rgb, alpha, true, b, {}, 0, 0};
    mesh_.parts.push_back(part);
  }

  void polygon(const std::vector<Point>& points, std::uint32_t rgb, float alpha) {
    if (points.size() < 3) return;
    const std::vector<int> tri = triangulatePolygon(points);
    addTriangles(points, tri, rgb, alpha, {points});
  }

  // A filled path under an opaque outline: the outline's outer edge filled in the line colour,
  // then its inner edge filled in the fill colour. Both opaque, this shows the same as the fill
  // with the outline over it, in two plain areas instead of an area and a ring.
  void filledOutline(const std::vector<Point>& path, const FillStyle& fill, const LineStyle& line) {
    if (path.size() < 3) return;
    std::vector<Point> inner, outer;
    offsets(path, line, inner, outer);
    polygon(outer, line.color, 1);
    polygon(inner, fill.color, 1);
  }

  // A closed outline of the given thickness, centred on the path, with mitred corners.
  void outline(const std::vector<Point>& path, const LineStyle& line) {
    const std::size_t n = path.size();
    if (n < 2) return;
    std::vector<Point> inner, outer;
    offsets(path, line, inner, outer);
    std::vector<Point> strip;  // inner and outer point of each corner, in turn
    for (std::size_t i = 0; i < n; ++i) {
      strip.push_back(inner[i]);
      strip.push_back(outer[i]);
    }
    std::vector<int> tri;
    // Each side becomes a quad of two triangles, and the modulo joins the last corner to the
    // first. A square path gives 8 vertices and 24 indices.
    for (std::size_t i = 0; i < n; ++i) {
      const int a = static_cast<int>(2 * i), b = a + 1;
      const int c = static_cast<int>(2 * ((i + 1) % n)), d = c + 1;
      tri.insert(tri.end(), {a, b, d, a, d, c});
    }
    // With the outer and inner edges as two contours, scanContours finds the ring between them and
    // leaves the middle empty.
    addTriangles(strip, tri, line.color, static_cast<float>(line.alpha), {outer, inner});
  }

 private:
  // The path moved half the line's thickness in and out, corner by corner (mitred, limited).
  static void offsets(const std::vector<Point>& path, const LineStyle& line, std::vector<Point>& inner,
                      std::vector<Point>& outer) {
    const std::size_t n = path.size();
    const double h = std::max(line.thickness, 1.0) / 2;
    // Flips the normals for the opposite winding, so that they point out of the shape and outer is
    // the outside edge whichever way the path runs.
    const double orient = signedArea(path) >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i) {
      const Point prev = path[(i + n - 1) % n], cur = path[i], next = path[(i + 1) % n];
      auto normal = [&](Point a, Point b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        return len > 0 ? Point{dy / len * orient, -dx / len * orient} : Point{0, 0};
      };
      const Point n1 = normal(prev, cur), n2 = normal(cur, next);
      Point m{n1.x + n2.x, n1.y + n2.y};
      const double ml = std::hypot(m.x, m.y);
      // The normals cancel where the path doubles back on itself; the next side's normal stands
      // in, as a zero vector has no direction.
      if (ml < 1e-9) m = n2;
      else m = {m.x / ml, m.y / ml};
      const double cosHalf = m.x * n2.x + m.y * n2.y;
      // The mitre grows as the corner sharpens: h / cos of half the turn. A right angle with h 1
      // gives about 1.414, which is 1 along each axis. The cap of 3h stops spikes at sharp
      // corners.
      const double len = std::min(h / std::max(cosHalf, 1e-3), 3 * h);
      inner.push_back({cur.x - m.x * len, cur.y - m.y * len});
      outer.push_back({cur.x + m.x * len, cur.y + m.y * len});
    }
  }

 public:
  // A rectangle's outline as four bars, so it stays a rectangle fill when unrotated.
  void rectOutline(const Box& b, const LineStyle& line) {
    const double t = std::max(line.thickness, 1.0), h = t / 2;
    const float a = static_cast<float>(line.alpha);
    // The top and bottom bars take the corners and the side bars fit between them, so a
    // translucent line is not blended twice there. A 10 x 10 box with thickness 2 gets bars of 12
    // x 2 and 2 x 8.
    rect(Box::of(b.left() - h, b.top() - h, b.width + t, t), line.color, a);
    rect(Box::of(b.left() - h, b.bottom() - h, b.width + t, t), line.color, a);
    rect(Box::of(b.left() - h, b.top() + h, t, b.height - t), line.color, a);
    rect(Box::of(b.right() - h, b.top() + h, t, b.height - t), line.color, a);
  }

 private:
  void addTriangles(const std::vector<Point>& points, const std::vector<int>& tri, std::uint32_t rgb, float alpha,
                    std::vector<std::vector<Point>> contours) {
    if (tri.empty()) return;
    const int base = static_cast<int>(mesh_.vertices.size());
    for (const Point& p : points) mesh_.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    // The first index is taken before this part's indices are appended, and base shifts them past
    // the vertices of earlier parts.
    MeshPart part{rgb, alpha, false, {}, std::move(contours), static_cast<int>(mesh_.indices.size()),
                  static_cast<int>(tri.size())};
    for (int i : tri) mesh_.indices.push_back(base + i);
    mesh_.parts.push_back(part);
  }

  ShapeMesh& mesh_;
};

}  // namespace

// Ear clipping: cuts off a corner whose triangle holds no other point until three corners are
// left. The result indexes the input as given, even when the ring was reversed. The square above
// gives {3, 0, 1} and then {1, 2, 3}.
std::vector<int> triangulatePolygon(const std::vector<Point>& input) {
  std::vector<int> out;
  const int n = static_cast<int>(input.size());
  if (n < 3) return out;
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = i;
  // Work counter-clockwise in the maths sense (positive area) so that ears have positive turns.
  if (signedArea(input) < 0) std::reverse(ring.begin(), ring.end());
  int guard = 0;
  // Each round removes one corner or leaves the loop, so the tests add up to about n * n / 2 at
  // most, below the guard's limit.
  while (ring.size() > 3 && guard < 4 * n * n) {
    bool clipped = false;
    const int m = static_cast<int>(ring.size());
    for (int i = 0; i < m; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Point a = input[ia], b = input[ib], c = input[ic];
      ++guard;
      if (cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = ring[j];
        if (k == ia || k == ib || k == ic) continue;
        if (insideTriangle(input[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      // The erase makes m and the ring positions stale, so the search starts over.
      break;
    }
    if (!clipped) {
      // Only flat corners or a crossing outline left: drop a flat corner, else fan what remains.
      bool dropped = false;
      for (int i = 0; i < m && !dropped; ++i) {
        const Point a = input[ring[(i + m - 1) % m]], b = input[ring[i]], c = input[ring[(i + 1) % m]];
        // A flat corner covers no area, so it goes without a triangle, and its removal can free an
        // ear that it blocked.
        if (std::abs(cross(a, b, c)) < 1e-12) {
          ring.erase(ring.begin() + i);
          dropped = true;
        }
      }
      if (!dropped) break;
    }
  }
  // Normally this is the one last triangle; after an early break it fans all that is left from the
  // first corner.
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
  return out;
}

// Fills contours by the even-odd rule, sampling at pixel centres, and appends the covered pixels
// to out as rectangles. What out already holds is kept.
void scanContours(const std::vector<std::vector<Point>>& contours, double scaleX, double scaleY, double offsetX,
                  double offsetY, std::vector<PixelRect>& out) {
  struct Edge {
    double x0, y0, x1, y1;
  };
  std::vector<Edge> edges;
  double top = std::numeric_limits<double>::infinity(), bottom = -top;
  for (const auto& c : contours)
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      const Edge e{c[j].x * scaleX + offsetX, c[j].y * scaleY + offsetY, c[i].x * scaleX + offsetX,
                   c[i].y * scaleY + offsetY};
      // A level edge never crosses a row of centres, and it would divide by zero below.
      if (e.y0 == e.y1) continue;
      edges.push_back(e);
      top = std::min({top, e.y0, e.y1});
      bottom = std::max({bottom, e.y0, e.y1});
    }
  if (edges.empty()) return;
  std::vector<double> xs;
  std::vector<std::pair<int, int>> previous, current;
  std::size_t previousStart = out.size();
  for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y) {
    const double yc = y + 0.5;
    xs.clear();
    // Each edge owns its upper end but not its lower one, so a row through a corner shared by two
    // edges counts it once and the crossings stay paired.
    for (const Edge& e : edges)
      if ((e.y0 <= yc && yc < e.y1) || (e.y1 <= yc && yc < e.y0)) xs.push_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
    std::sort(xs.begin(), xs.end());
    current.clear();
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Takes pixels whose centre is at or after the left crossing and before the right one: 1.2
      // to 4.5 gives pixels 1, 2 and 3. Areas that meet at an edge therefore do not both claim a
      // pixel.
      const int a = static_cast<int>(std::ceil(xs[k] - 0.5)), b = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
      if (b > a) current.push_back({a, b});
    }
    const std::size_t start = out.size();
    // A row with the same spans as the one above makes those rectangles taller, so an upright
    // square ends as one rectangle.
    if (current == previous && !current.empty()) {
      for (std::size_t k = 0; k < current.size(); ++k) ++out[previousStart + k].h;
      continue;
    }
    for (const auto& [a, b] : current) out.push_back({a, y, b - a, 1});
    // Empty rows are stored too, so spans that return after a gap start new rectangles.
    previous = current;
    previousStart = start;
  }
}

ShapeMesh buildShapeMesh(const std::vector<ShapePrimitive>& primitives) {
  ShapeMesh mesh;
  MeshBuilder b(mesh);
  for (const ShapePrimitive& p : primitives) {
    switch (p.kind) {
      case ShapePrimitive::Kind::Box:
        // Fill first, then the bars, so the outline lies over the fill.
        if (p.fill) b.rect(p.box, p.fill->color, static_cast<float>(p.fill->alpha));
        if (p.line) b.rectOutline(p.box, *p.line);
        break;
      case ShapePrimitive::Kind::RoundRect:
        b.path(roundRect(p.box, p.cornerRadius), p.fill, p.line);
        break;
      case ShapePrimitive::Kind::Circle:
        b.path(ellipse(p.box.x + p.box.width / 2, p.box.y + p.box.height / 2, p.box.width / 2, p.box.height / 2),
               p.fill, p.line);
        break;
      case ShapePrimitive::Kind::Polygon:
        b.path(p.points, p.fill, p.line);
        break;
    }
  }
  return mesh;
}

// Hashes the exact bits in order, so reordered parts or a tiny change in a coordinate will
// normally change the result. Contours are left out: in meshes built here their points are those
// of the vertices.
std::uint64_t meshFingerprint(const ShapeMesh& mesh) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  const auto add = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  const auto addFloat = [&add](double v) { add(std::bit_cast<std::uint64_t>(v)); };
  for (const MeshVertex& v : mesh.vertices) add(std::uint64_t{std::bit_cast<std::uint32_t>(v.x)} << 32 | std::bit_cast<std::uint32_t>(v.y));
  for (int i : mesh.indices) add(static_cast<std::uint64_t>(i));
  for (const MeshPart& part : mesh.parts) {
    add(part.rgb);
    addFloat(part.alpha);
    add(part.isRect ? 1 : 0);
    for (double v : {part.rect.x, part.rect.y, part.rect.width, part.rect.height}) addFloat(v);
    // Start and count share one value, the start in the upper half.
    add(static_cast<std::uint64_t>(part.firstIndex) << 32 | static_cast<std::uint32_t>(part.indexCount));
  }
  return h;
}

}  // namespace pikorin
