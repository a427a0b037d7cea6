#pragma once
// A shape's drawing as triangles in its own coordinates, made once per revision of the shape and
// drawn under any transform. Rectangles stay rectangles, so an unrotated shape can be filled
// without triangles. No antialiasing; polygons are filled as simple outlines (ear clipping), so a
// polygon that crosses itself is filled approximately.

#include <cstdint>
#include <vector>

#include "core/ui/display/shape.h"

namespace pikorin {

struct MeshVertex {
  float x = 0;
  float y = 0;
};

// One piece in one colour: either a rectangle, or an area given both as its outlines (filled
// even-odd, for drawing by pixel rows when unrotated) and as a run of triangles (three indices
// each, for any transform).
struct MeshPart {
  std::uint32_t rgb = 0;
  float alpha = 1;
  bool isRect = false;
  Box rect;
  std::vector<std::vector<Point>> contours;
  int firstIndex = 0;
  int indexCount = 0;
};

struct ShapeMesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  std::vector<MeshPart> parts;  // in drawing order
};

ShapeMesh buildShapeMesh(const std::vector<ShapePrimitive>& primitives);

// A fingerprint of everything the mesh draws: two meshes with the same one draw the same pixels.
std::uint64_t meshFingerprint(const ShapeMesh& mesh);

// Triangles (indices into points) filling a simple polygon of either winding.
std::vector<int> triangulatePolygon(const std::vector<Point>& points);

// The pixel rows of an area under a transform that keeps it upright (scaled, then shifted by the
// offset): even-odd between the outlines, a pixel in when its centre is, rows of equal extent
// merged into one rectangle. Appends the rectangles in whole pixels.
struct PixelRect {
  int x, y, w, h;
};
void scanContours(const std::vector<std::vector<Point>>& contours, double scaleX, double scaleY, double offsetX,
                  double offsetY, std::vector<PixelRect>& out);

}  // namespace pikorin
