/*
 * Turns a glow's blur and quality into stamp offsets on concentric ellipses, from the full reach
 * inwards.
 */
#include "platform/glow_outline.h"

#include <algorithm>
#include <cmath>

namespace pikorin {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxReach = 16;

double reach(double blur, int quality) {
  return std::clamp(blur / 2 * std::sqrt(std::max(1, quality)), 1.0, kMaxReach);
}

}  // namespace

double glowReach(const Glow& glow) { return std::max(reach(glow.blurX, glow.quality), reach(glow.blurY, glow.quality)); }

std::vector<Point> glowOffsets(const Glow& glow) {
  const double rx = reach(glow.blurX, glow.quality), ry = reach(glow.blurY, glow.quality);
  std::vector<Point> out;
  // Rings step in by 1.5 while above 0.5: a reach of 4 on both axes gives 4, 2.5 and 1.
  for (double ring = std::max(rx, ry); ring > 0.5; ring -= 1.5) {
    const double f = ring / std::max(rx, ry);
    // Stamps lie about 1.2 pixels apart: a ring of 4 gets ceil(20.9) = 21.
    const int n = std::clamp(static_cast<int>(std::ceil(2 * kPi * ring / 1.2)), 8, 48);
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * i / n;
      out.push_back({std::round(rx * f * std::cos(t) * 4) / 4, std::round(ry * f * std::sin(t) * 4) / 4});
    }
  }
  return out;
}

}  // namespace pikorin
