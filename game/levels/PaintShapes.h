#pragma once
// Flat-coloured shapes for the level's drawing, in world units through a view or in screen pixels,
// added to a draw list as untextured triangles.
#include <vector>

#include "engine/core/Math.h"
#include "game/levels/LevelPainter.h"

namespace tumble {

class PaintShapes {
 public:
  PaintShapes(DrawList& list, const LevelView& view) : list_(list), view_(view) {}

  /// A convex polygon, any winding.
  void polygonWorld(const std::vector<Vec2>& points, const Color& c);
  void rectWorld(Vec2 min, Vec2 max, const Color& c);
  void polygonScreen(const std::vector<Vec2>& points, const Color& c);
  void rectScreen(Vec2 topLeft, Vec2 bottomRight, const Color& c);
  /// A rectangle shading from `top` at its top to `bottom` at its bottom.
  void gradientScreen(Vec2 topLeft, Vec2 bottomRight, const Color& top, const Color& bottom);
  /// A circle of `radius` pixels.
  void circleScreen(Vec2 centre, float radius, const Color& c);

  const LevelView& view() const { return view_; }

 private:
  DrawList& list_;
  const LevelView& view_;
};

}  // namespace tumble
