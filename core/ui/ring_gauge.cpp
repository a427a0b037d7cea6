// The ring gauge of the continue screen: a ring filling clockwise from 12 o'clock, timed by the
// running clock so that it shows the real time passed even after tweens were paused.
#include <algorithm>
#include <cmath>

#include "core/ui/display/shape.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr double kInner = 100;
constexpr double kOuter = 120;
constexpr int kSteps = 36;

void drawRing(Shape& board, double angle, std::uint32_t colour) {
  angle = std::clamp(angle, 0.0, 360.0);
  const double sweep = angle * 370.5 / 360;  // a little past the full turn, so the ring closes
  std::vector<Point> pts(2 * kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const double rad = (static_cast<double>(i) / kSteps * sweep - 90) * 3.14159265358979323846 / 180;
    pts[i] = {kInner * std::cos(rad), kInner * std::sin(rad)};
    pts[2 * kSteps - 1 - i] = {kOuter * std::cos(rad), kOuter * std::sin(rad)};
  }
  board.clear();
  board.lineStyle(1, colour, 1);
  board.beginFill(colour, 1);
  board.drawPolygon(std::move(pts));
  board.endFill();
}

}  // namespace

void Toolkit::animeCircleGauge(const std::shared_ptr<Container>& p, double totalTime,
                                std::function<void()> timeOutCallBack) {
  if (!p) return;
  auto board = p->child<Shape>("board");
  if (board) {
    board->clear();
  } else {
    board = std::make_shared<Shape>();
    board->name = "board";
    p->addChild(board);
  }
  board->x = board->y = 0;
  const double startMs = clock.sinceStartMs();
  std::weak_ptr<Shape> weak = board;
  T(p, {{"t", totalTime},
        {"up", [this, weak, startMs, totalTime] {
           auto b = weak.lock();
           if (!b) return;
           const double elapsed = (clock.sinceStartMs() - startMs) / 1000;
           const double angle = totalTime > 0 ? std::min(360.0, 360 * elapsed / totalTime) : 360;
           drawRing(*b, angle, angle < 270 ? 0xFFCC00 : 0xFF0000);
         }},
        {"comp", [weak, timeOutCallBack] {
           if (auto b = weak.lock()) drawRing(*b, 360, 0xFF0000);
           if (timeOutCallBack) timeOutCallBack();
         }}});
}

}  // namespace pikorin
