/*
 * Builds a Bullet sphere from the radius times the largest axis scale, so radius 0.5 under scale
 * (1, 3, 2) gives 1.5; setRadius also reports the changed shape.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cassert>

namespace tumble {

SphereCollider::SphereCollider(float radius, const Vec3& center) {
  setRadius(radius);
  setCenter(center);
}

void SphereCollider::setRadius(float radius) {
  assert(radius >= 0 && "SphereCollider::setRadius: the radius cannot be negative");
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace tumble
