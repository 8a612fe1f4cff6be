#pragma once
// Base of the collision shapes. A collider belongs to the nearest enabled Rigidbody on its own
// object or an ancestor (several colliders of one body make a compound shape); with none it is
// fixed scenery. A trigger collider reports overlaps (onTriggerEnter/Stay/Exit) and pushes nothing.
// The collider joins the physics world when enabled on an active object and leaves it when
// disabled or destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace tumble {

class Behaviour;
class PhysicsWorld;
class Rigidbody;

/// An axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  /// Half sizes along x, y and z.
  Vec3 extents;
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  /// Takes effect at the next physics step or query.
  void setTrigger(bool trigger);
  /// Offset of the shape's centre in the object's local frame (scaled with the object).
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);

  /// Surface friction; a contact's friction is the product of both colliders' (0.5 against 0.5
  /// grips at 0.25). A body of several colliders grips with the largest of theirs. Takes effect at
  /// the next physics step.
  float friction() const { return friction_; }
  void setFriction(float friction);

  /// The body this collider moves with (an enabled Rigidbody on this object or the nearest
  /// ancestor that has one), or null for scenery.
  Rigidbody* attachedRigidbody() const;
  /// World bounds of the shape at the object's present pose.
  Bounds bounds() const;

 protected:
  Collider();
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  /// The shape at this size, in a frame centred on `center`; `scale` is the object's lossy scale.
  virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
  /// A dimension changed: the shape is rebuilt before the next step or query.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  btCollisionShape& shape();
  /// Behaviours told about this collider's contacts: those of its object and, when different, of
  /// its body's object. Cached while neither object's component list changes.
  const std::vector<Behaviour*>& receivers();

  bool isTrigger_ = false;
  Vec3 center_{};
  float friction_ = 0.5f;

  // World bookkeeping, owned by PhysicsWorld.
  bool inWorld_ = false;
  bool shapeDirty_ = true;
  std::unique_ptr<btCollisionShape> shape_;
  Vec3 shapeScale_{1, 1, 1};
  /// Where it sits now: in `owner_`'s shape (solid with a body), or in `object_` of its own
  /// (scenery or trigger).
  Rigidbody* owner_ = nullptr;
  std::unique_ptr<btCollisionObject> ownObject_;
  uint64_t chainHash_ = 0;
  /// Pose in the owner body's frame, for a trigger that moves with a body.
  Vec3 offsetPosition_;
  Quat offsetRotation_;
  std::vector<Behaviour*> receivers_;
  size_t receiverSignature_ = SIZE_MAX;
};

}  // namespace tumble
