#pragma once
// The convex hull of points in the plane, for shapes given as a convex outline.
#include <vector>

#include "engine/core/Math.h"

namespace tumble::math {

/// Counter-clockwise convex hull of `points` (monotone chain), duplicates and collinear points dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

}  // namespace tumble::math
