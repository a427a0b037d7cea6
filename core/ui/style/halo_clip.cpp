// The turning halo behind a draw, "MC_Gokou": two layers of rays that turn against each other.
// Each ray has four frames, one colour per rarity of what is drawn (white, blue, gold, rainbow red).
#include <cmath>
#include <numbers>

#include "core/ui/style/style_clips.h"

namespace pikorin::style {

namespace {

constexpr int kRays = 12;
constexpr double kLength = 460;
constexpr double kHalfWidthDegrees = 6;
constexpr std::uint32_t kRayColours[] = {0xFFFFFF, 0x7FD4FF, 0xFFE066, 0xFF7AA8};

std::shared_ptr<Shape> ray(double angleDegrees, std::uint32_t colour, double alpha) {
  auto s = std::make_shared<Shape>();
  s->beginFill(colour, alpha);
  const auto at = [](double deg, double r) {
    const double a = deg * std::numbers::pi / 180;
    return Point{std::cos(a) * r, std::sin(a) * r};
  };
  s->drawPolygon({{0, 0}, at(angleDegrees - kHalfWidthDegrees, kLength), at(angleDegrees + kHalfWidthDegrees, kLength)});
  return s;
}

std::shared_ptr<Clip> rayLayer(const char* name, double offsetDegrees, double alpha) {
  auto layer = std::make_shared<Clip>();
  layer->name = name;
  for (int i = 0; i < kRays; ++i) {
    auto r = std::make_shared<Clip>();
    r->setTotalFrames(4);
    for (int f = 0; f < 4; ++f) r->addFrameChild(ray(offsetDegrees + 360.0 * i / kRays, kRayColours[f], alpha), f + 1);
    layer->addChild(r);
  }
  return layer;
}

}  // namespace

std::shared_ptr<Clip> halo() {
  auto h = std::make_shared<Clip>();
  h->addChild(rayLayer("GokouL", 0, 0.3));
  h->addChild(rayLayer("GokouR", 15, 0.18));
  return h;
}

}  // namespace pikorin::style
