#pragma once
// Convex polygons collected in the order they are painted, then drawn each cut to what the opaque
// ones painted after it hide (and what a given cover hides of them all), so that overlapping
// opaque shapes fill each pixel about once instead of once per shape.
#include <SDL.h>

#include <vector>

#include "engine/render/ScreenCover.h"

namespace tumble {

class DrawList;

class CoveredPolygons {
 public:
  /// A convex polygon of at most 64 points; `opaque`: it hides what lies behind it and is drawn
  /// without blending. A polygon that is not convex (a snow cap's jagged edge) is drawn whole and
  /// hides nothing: cut, its fan would cover other pixels than the whole one does.
  void add(const SDL_Vertex* v, int n, bool opaque);
  /// Tells that the opaque polygons added next together hide what lies under the line through
  /// `points` (x rising; see `ScreenCover::hideUnder`), though none of them alone spans a column:
  /// the strips of a hillside, the pieces of the ground under a slope.
  void addCover(const std::vector<Vec2>& points);
  /// Draws every polygon in the order added (untextured), each cut to what `front` and the opaque
  /// polygons added after it hide.
  void draw(DrawList& list, const ScreenCover& front) const;
  bool empty() const { return polygons_.empty(); }

 private:
  struct Polygon {
    size_t first;
    int count;
    bool opaque;
    bool line = false;  ///< a cover line, not drawn
    bool convex = true;
  };
  std::vector<SDL_Vertex> vertices_;
  std::vector<Polygon> polygons_;
};

}  // namespace tumble
