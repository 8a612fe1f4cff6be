#pragma once
#include "engine/physics/Collider.h"

namespace tumble {

/// A box, `size` units along the object's local axes (scaled with the object).
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = {});
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace tumble
