#pragma once
#include "engine/physics/Collider.h"

namespace tumble {

/// A sphere of `radius` units, scaled by the object's largest scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = {});
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tumble
