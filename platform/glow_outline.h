#pragma once
// A glow drawn as a solid outline: the object's silhouette stamped around it. A blur of b points
// spreads about b / 2 to each side per pass, and passes add up like variances, so the outline
// reaches b / 2 * sqrt(quality) points out (at least one pixel).

#include <vector>

#include "core/ui/display/display_object.h"

namespace pikorin {

// How far the outline reaches beyond the object's edge, in pixels (the larger of both axes).
double glowReach(const Glow& glow);
// The offsets at which the silhouette is stamped: a ring at the reach, and inner rings for a wide
// reach so that thin strokes leave no holes.
std::vector<Point> glowOffsets(const Glow& glow);

}  // namespace pikorin
