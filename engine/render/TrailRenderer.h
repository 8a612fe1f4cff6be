#pragma once
// A ribbon behind a moving object: a point is kept each time the object has moved far enough,
// and dies `time` seconds later; the ribbon narrows and fades from its head to its tail.
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace tumble {

/// One point of a ribbon: where it passes (world units), half its width there, its colour.
struct RibbonPoint {
  Vec2 at;
  float halfWidth;
  Color color;
};
/// Adds to `list` a ribbon through `points`, in order: each point's cross-piece stands square to
/// the line through its neighbours, so the ribbon bends smoothly.
void drawRibbon(DrawList& list, const Camera& camera, Renderer& renderer, const std::vector<RibbonPoint>& points);

class TrailRenderer : public Drawable {
 public:
  float time = 0.5f;        ///< seconds a point lives
  float startWidth = 0.2f;  ///< world units at the head
  float endWidth = 0;       ///< world units at the tail
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  ///< world units between kept points
  bool useRealTime = false;
  bool emitting = true;

  void clear() { points_.clear(); }
  size_t pointCount() const { return points_.size(); }

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 protected:
  void onEnable() override { clear(); }
  void lateUpdate() override;

 private:
  struct Point {
    Vec2 position;
    float born;
  };
  std::deque<Point> points_;  // oldest first
  float clock_ = 0;
};

}  // namespace tumble
