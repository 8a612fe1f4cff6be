#pragma once
// A convex polygon in the object's x-y plane, extruded along z into a prism: terrain pieces.
#include <vector>

#include "engine/physics/Collider.h"

namespace tumble {

class PolygonCollider : public Collider {
 public:
  PolygonCollider() = default;
  /// `points`: the corners in order (either winding), local units; `depth`: extent along z.
  explicit PolygonCollider(std::vector<Vec2> points, float depth = 2.0f, const Vec3& center = {});
  const std::vector<Vec2>& points() const { return points_; }
  float depth() const { return depth_; }
  /// A polygon that is not convex is logged and replaced by its convex hull; fewer than three
  /// points make an empty shape that touches nothing.
  void setPoints(std::vector<Vec2> points);
  void setDepth(float depth);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

 private:
  std::vector<Vec2> points_;
  float depth_ = 2.0f;
};

}  // namespace tumble
