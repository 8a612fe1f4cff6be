#pragma once
// A rigid body on a scene object. It joins the physics world when enabled on an active object and
// leaves it when disabled or destroyed. Its colliders are those on its object and on descendants
// that have no Rigidbody of their own. The centre of mass is the object's origin.
//
// Poses: a dynamic body writes its world pose into its Transform after every physics step; moving
// the Transform (or an ancestor) from game code teleports it. A kinematic body follows its
// Transform (also when an ancestor moves) and pushes dynamic bodies with the velocity implied by
// the move. Units: world units, seconds, radians for angular velocities, mass units for mass.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace tumble {

class Collider;
class Joint;
class PhysicsWorld;

enum class ForceMode {
  Force,           ///< mass × units/s², over the next step
  Acceleration,    ///< units/s² whatever the mass, over the next step
  Impulse,         ///< mass × units/s, at once
  VelocityChange,  ///< units/s whatever the mass, at once
};

/// Bits of `Rigidbody::constraints`. `FreezeToXYPlane` (8 | 16 | 32 = 56) holds a body in its z
/// plane, turning about z only: what a game in the x-y plane wants.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
inline constexpr int FreezeToXYPlane = FreezePositionZ | FreezeRotationX | FreezeRotationY;
}  // namespace RigidbodyConstraints

enum class Interpolation { None, Interpolate };
enum class CollisionDetection {
  Discrete,
  /// Swept against everything each step so a fast body cannot pass a thin wall; for bodies whose
  /// shape is a single convex collider (Bullet sweeps a sphere inside it).
  Continuous,
};

/// Settings of a new body; checked on entry.
struct BodyDef {
  float mass = 1;
  float drag = 0;  ///< linear velocity loses drag × dt of itself per step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 7;  ///< radians per second, clamped after each step
  Interpolation interpolation = Interpolation::None;
  CollisionDetection collisionDetection = CollisionDetection::Discrete;
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  explicit Rigidbody(const BodyDef& def);
  ~Rigidbody() override;

  float mass() const { return def_.mass; }
  void setMass(float mass);
  float drag() const { return def_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return def_.useGravity; }
  void setUseGravity(bool on);
  bool isKinematic() const { return def_.isKinematic; }
  /// Switching keeps the pose: a kinematic body turned dynamic starts where it stands, at rest.
  void setIsKinematic(bool kinematic);
  int constraints() const { return def_.constraints; }
  /// Frozen positions hold the coordinate the body has when the bits are set.
  void setConstraints(int bits);
  float maxAngularVelocity() const { return def_.maxAngularVelocity; }
  void setMaxAngularVelocity(float radiansPerSecond);
  Interpolation interpolation() const { return def_.interpolation; }
  void setInterpolation(Interpolation mode) { def_.interpolation = mode; }
  CollisionDetection collisionDetection() const { return def_.collisionDetection; }
  void setCollisionDetection(CollisionDetection mode);

  /// Units per second. A kinematic body reports the velocity of its last move.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  /// Radians per second, world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  /// Velocity of the body's material at a world point.
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  /// The body's world pose as the physics world holds it.
  Vec3 position() const;
  Quat rotation() const;
  /// Teleports (body and Transform), keeping velocities.
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  /// Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Pushes away from `position` (moved down by `upwardsModifier` units, which tips the push
  /// upwards) with `force` × (1 − distance / radius): full at the centre, nothing at `radius` and
  /// beyond. A radius of 0 or less pushes with the full force at any distance.
  void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// The pose to draw: between the last two physics steps by how far the frame has run past the
  /// last one (with Interpolation::Interpolate), else the last step's pose.
  Vec3 interpolatedPosition() const;
  Quat interpolatedRotation() const;

  bool isSleeping() const;
  void wakeUp();
  /// In the physics world (enabled on an active object).
  bool inWorld() const { return body_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void applyMassAndFlags();
  void applyFactors();
  void applyDamping(double dt);
  void applyGravity(const Vec3& g);
  void applyContinuous();
  Vec3 linearFactor() const;

  BodyDef def_;
  // World bookkeeping, owned by PhysicsWorld.
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;
  std::vector<Collider*> solids_;  ///< colliders in the shape, child index order
  std::vector<Joint*> joints_;     ///< joints that hold this body (as either side)
  bool shapeDirty_ = true;
  uint64_t chainHash_ = 0;
  int depth_ = 0;
  Vec3 frozenPosition_;
  Vec3 prevPosition_, currPosition_;
  Quat prevRotation_, currRotation_;
  Vec3 preStepVelocity_;
  bool hasMoveTarget_ = false;
  Vec3 movePosition_;
  Quat moveRotation_;
  double dampingStep_ = -1;
};

}  // namespace tumble
