#pragma once
#include "engine/physics/Collider.h"

namespace tumble {

/// A capsule: `height` units end to end (caps included) along a local axis (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = {});
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void setRadius(float radius);
  void setHeight(float height);
  void setDirection(int direction);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace tumble
