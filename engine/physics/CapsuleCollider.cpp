/*
 * Keeps a capsule's dimensions and turns them into the Bullet capsule for its axis. Each setter
 * stores its value and marks the shape stale through shapeChanged(); makeShape() then works from
 * the stored values and the scale it is given.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cassert>

namespace tumble {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center) {
  setRadius(radius);
  setHeight(height);
  setDirection(direction);
  setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
  assert(radius >= 0 && "CapsuleCollider::setRadius: the radius cannot be negative");
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  assert(height >= 0 && "CapsuleCollider::setHeight: the height cannot be negative");
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
  assert(direction >= 0 && direction <= 2 && "CapsuleCollider::setDirection: 0 (x), 1 (y) or 2 (z)");
  direction_ = direction;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
  // The cross-section has to stay round, so the radius takes the larger of the two scales across
  // the axis. Radius 0.5 and height 2 along y at scale (1, 3, 2) give along 3, across 2, r 1 and a
  // straight part of 6 - 2 = 4.
  float along = direction_ == 0 ? scale.x : direction_ == 1 ? scale.y : scale.z;
  float across = direction_ == 0   ? std::max(scale.y, scale.z)
                 : direction_ == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
  float r = radius_ * across;
  // Bullet measures the straight part only; a capsule shorter than its caps is a sphere.
  float straight = std::max(0.0f, height_ * along - 2.0f * r);
  if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace tumble
