#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody and holds it to `connectedBody`
// (or to the world where the anchor is at creation, when there is none). It takes hold as soon
// as both bodies are in the world (at once when it is enabled after them, as in a template), in
// the pose they have then: that pose is its rest pose.
//
// Breaking: after every step the force and torque the joint carried (at its anchor) are compared
// with `breakForce` and `breakTorque`; one above its threshold breaks the joint: it stops acting at
// once, every behaviour on its object gets `onJointBreak(force or torque)` once, and the joint
// component is destroyed at the end of the frame (`isBroken()` is true from the break on).
// Thresholds are force (mass × units/s²) and torque, the same whatever the fixed step.
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;
class btMatrix3x3;
struct btJointFeedback;

namespace tumble {

class PhysicsWorld;
class Rigidbody;

inline constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

/// Settings shared by every joint; checked on entry.
struct JointDef {
  /// The other body, or null for the world.
  Rigidbody* connectedBody = nullptr;
  /// Anchor point in this object's local frame.
  Vec3 anchor{};
  float breakForce = kUnbreakable;
  float breakTorque = kUnbreakable;
  /// Whether the two bodies still collide with each other.
  bool enableCollision = false;
};

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody* body);
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& local);
  float breakForce() const { return breakForce_; }
  void setBreakForce(float force);
  float breakTorque() const { return breakTorque_; }
  void setBreakTorque(float torque);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  /// Force and torque the joint applied to its own body in the last step, at the anchor.
  const Vec3& currentForce() const { return force_; }
  const Vec3& currentTorque() const { return torque_; }
  /// Holding both bodies now.
  bool isActive() const { return constraint_ != nullptr; }
  bool isBroken() const { return broken_; }

 protected:
  explicit Joint(const JointDef& def);
  void onEnable() override;
  void onDisable() override;
  /// Orientation of the joint frame in this body's frame (identity, or the hinge axis as z).
  virtual btMatrix3x3 frameBasis() const;
  /// The Bullet constraint between `a` and `b` (b is Bullet's fixed body for the world) with the
  /// joint frame given in each body's frame.
  virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                            const btTransform& frameB) = 0;
  /// Before every step while active: motors and springs.
  virtual void beforeStep(double /*dt*/) {}
  /// Whether the joint leaves its body no freedom at all (held to the world, it cannot move).
  virtual bool holdsFast() const { return false; }
  /// The joint's settings changed in a way Bullet cannot take live: rebuild before the next step.
  void rebuild();
  btTypedConstraint* constraint() const { return constraint_.get(); }
  Rigidbody* ownBody() const { return ownBody_; }
  Rigidbody* otherBody() const { return otherBody_; }

 private:
  friend class PhysicsWorld;
  Ref<Rigidbody> connected_;
  bool hasConnected_ = false;
  Vec3 anchor_;
  float breakForce_, breakTorque_;
  bool enableCollision_;
  Vec3 force_, torque_;
  bool broken_ = false;
  // World bookkeeping, owned by PhysicsWorld.
  bool inWorld_ = false;
  std::unique_ptr<btTypedConstraint> constraint_;
  std::unique_ptr<btJointFeedback> feedback_;
  Rigidbody* ownBody_ = nullptr;
  Rigidbody* otherBody_ = nullptr;
  Vec3 anchorInBody_;
  bool reportedNoBody_ = false;
};

}  // namespace tumble
