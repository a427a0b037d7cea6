#include "book/art_fit.h"

#include <algorithm>

namespace pikorin::book {

double fittedScale(const Box& bounds) {
  const double w = std::max(bounds.right(), -bounds.x);
  const double h = std::max(bounds.bottom(), -bounds.y);
  if (2 * w > kFitW) {
    double scale = kFitW / (2 * w);
    if (2 * h > kFitH) scale = kFitH / (2 * h);
    // A tall art fitted by its height may still be too wide: then the width decides.
    if (bounds.width * scale > kFitW) scale = kFitW / bounds.width;
    return scale;
  }
  if (2 * h > kFitH) return kFitH / (2 * h);
  return 1;
}

double zoomedScale(const Box& bounds, double fitted) {
  double scale = fitted == 1 ? 0.9 : fitted * 1.5;
  if (bounds.height * scale > kZoomMaxH) scale = kZoomMaxH / bounds.height;
  return scale;
}

}  // namespace pikorin::book
