#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cassert>

#include "engine/physics/BulletMath.h"

namespace tumble {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) {
  setSize(size);
  setCenter(center);
}

void BoxCollider::setSize(const Vec3& size) {
  assert(size.x >= 0 && size.y >= 0 && size.z >= 0 && "BoxCollider::setSize: sizes cannot be negative");
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
  Vec3 half = Vec3::scale(size_, scale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
  // Bullet keeps a box's margin inside its faces (setMargin keeps the outer size); a thin box
  // needs a thinner margin.
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 0.001f)));
  return box;
}

}  // namespace tumble
