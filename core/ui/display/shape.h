#pragma once
// Vector drawings: filled and outlined rectangles, rounded rectangles, circles and polygons,
// recorded as a list of primitives the renderer draws in order. A shape is never an event target
// itself: a hit on it is a hit on its parent.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ui/display/display_object.h"

namespace pikorin {

struct FillStyle {
  std::uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
};

struct LineStyle {
  double thickness = 1;
  std::uint32_t color = 0;
  double alpha = 1;
};

struct ShapePrimitive {
  enum class Kind { Box, RoundRect, Circle, Polygon };
  Kind kind;
  Box box;                    // rectangles; the circle's bounding square
  double cornerRadius = 0;     // RoundRect: radius of the corners
  std::vector<Point> points;   // Polygon: closed, even-odd fill
  std::optional<FillStyle> fill;
  std::optional<LineStyle> line;
};

class Shape : public DisplayObject {
 public:
  Shape() : DisplayObject(DisplayKind::Shape) {}

  // Styles for the primitives drawn next, as a pen would: they stay until changed.
  void beginFill(std::uint32_t color, double alpha = 1) { fill_ = FillStyle{color, alpha}; }
  void endFill() { fill_.reset(); }
  void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1) {
    line_ = LineStyle{thickness, color, alpha};
  }
  void noLine() { line_.reset(); }

  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double cornerRadius);
  void drawCircle(double cx, double cy, double radius);
  void drawPolygon(std::vector<Point> points);
  // Drops every primitive and resets the styles.
  void clear();

  const std::vector<ShapePrimitive>& primitives() const { return primitives_; }
  // Grows with every change of the drawing, so a renderer can keep a cached texture until then.
  std::uint64_t revision() const { return revision_; }

  Box contentBounds(bool withStrokes) const override;
  bool hitsLocal(Point local) const override;

 private:
  void push(ShapePrimitive p);

  std::vector<ShapePrimitive> primitives_;
  std::optional<FillStyle> fill_;
  std::optional<LineStyle> line_;
  std::uint64_t revision_ = 0;
};

}  // namespace pikorin
