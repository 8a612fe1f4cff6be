#pragma once
// Flat-coloured shapes for the level's drawing, in world units through a view or in screen pixels,
// added to a draw list as untextured triangles (opaque colours without blending), or collected so
// that each is drawn cut to what the shapes after it hide (engine/render/CoveredPolygons.h).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CoveredPolygons.h"
#include "game/levels/LevelPainter.h"

namespace tumble {

class PaintShapes {
 public:
  PaintShapes(DrawList& list, const LevelView& view) : list_(&list), view_(view) {}
  /// Collects the shapes in `into` instead of drawing them.
  PaintShapes(CoveredPolygons& into, const LevelView& view) : view_(view), into_(&into) {}

  /// A convex polygon, any winding.
  void polygonWorld(const std::vector<Vec2>& points, const Color& c);
  void rectWorld(Vec2 min, Vec2 max, const Color& c);
  void polygonScreen(const std::vector<Vec2>& points, const Color& c);
  void rectScreen(Vec2 topLeft, Vec2 bottomRight, const Color& c);
  /// A rectangle shading from `top` at its top to `bottom` at its bottom.
  void gradientScreen(Vec2 topLeft, Vec2 bottomRight, const Color& top, const Color& bottom);
  /// A circle of `radius` pixels.
  void circleScreen(Vec2 centre, float radius, const Color& c);
  /// Tells, when collecting, that the opaque shapes given next together hide what lies under the
  /// line through `points` (screen pixels, x rising) to the bottom of the view.
  void hideUnderScreen(const std::vector<Vec2>& points);

  const LevelView& view() const { return view_; }

 private:
  void add(const SDL_Vertex* v, int n, bool opaque);
  DrawList* list_ = nullptr;
  const LevelView& view_;
  CoveredPolygons* into_ = nullptr;
};

}  // namespace tumble
