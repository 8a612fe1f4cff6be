/*
 * Drives a Bullet hinge from settings given in degrees. makeConstraint() creates the hinge and
 * records the bodies' relative rotation as angle zero. Limits are passed to a live hinge as they
 * change, a new axis calls for a rebuild, and motor and spring settings are only stored, since
 * beforeStep() reads them afresh each time. The spring is not part of Bullet's hinge: beforeStep()
 * applies it as torque, using angle() and velocity().
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

namespace {
// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

HingeJoint::HingeJoint(const HingeDef& def)
    : Joint(def),
      axis_(def.axis),
      useMotor_(def.useMotor),
      motor_(def.motor),
      useSpring_(def.useSpring),
      spring_(def.spring),
      useLimits_(def.useLimits),
      limits_(def.limits) {
  assert(def.axis.sqrLength() > 1e-12f && "HingeDef: the axis cannot be zero");
  assert(def.limits.min <= def.limits.max && "HingeDef: limits.min above limits.max");
}

void HingeJoint::setAxis(const Vec3& localAxis) {
  assert(localAxis.sqrLength() > 1e-12f && "HingeJoint::setAxis: the axis cannot be zero");
  axis_ = localAxis;
  rebuild();
}

void HingeJoint::setMotor(const JointMotor& m) {
  assert(m.force >= 0 && "HingeJoint::setMotor: the force cannot be negative");
  motor_ = m;
}

void HingeJoint::setSpring(const JointSpring& s) { spring_ = s; }

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  applyLimits();
}

void HingeJoint::setLimits(const JointLimits& l) {
  assert(l.min <= l.max && "HingeJoint::setLimits: min above max");
  limits_ = l;
  applyLimits();
}

btMatrix3x3 HingeJoint::frameBasis() const {
  // The joint frame's z is the hinge axis, as Bullet's hinge expects.
  btVector3 z = bullet::toBt(axis_.normalized());
  // The hinge turns about z, so any two unit vectors square to it and to each other will do for x
  // and y. The matrix takes its values row by row, which makes x, y and z its columns.
  btVector3 x, y;
  btPlaneSpace1(z, x, y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) {
  auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
  Quat qa = bullet::fromBt(a.getWorldTransform().getRotation());
  Quat qb = bullet::fromBt(b.getWorldTransform().getRotation());
  // angle() measures from this rotation, so a rebuilt hinge reads zero at the pose it was rebuilt
  // in.
  restRelative_ = (qb.inverse() * qa).normalized();
  if (useLimits_) hinge->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
  return hinge;
}

void HingeJoint::applyLimits() {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  // Without a live hinge the stored limits are enough: makeConstraint() reads them.
  if (!h) return;
  if (useLimits_)
    h->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
  else
    h->setLimit(1, -1);  // Bullet: a lower limit above the upper one means free
}

Vec3 HingeJoint::worldAxis() const { return (ownBody()->rotation() * axis_).normalized(); }

float HingeJoint::angle() const {
  if (!constraint()) return 0;
  Quat qa = ownBody()->rotation();
  Quat qb = otherBody() ? otherBody()->rotation() : Quat::identity();
  Quat rel = (qb.inverse() * qa).normalized();
  Quat d = (restRelative_.inverse() * rel).normalized();
  // Twist of d about the hinge axis (in this body's frame at rest).
  Vec3 axis = axis_.normalized();
  // For a turn of 30 degrees, along is sin 15 and d.w is cos 15, so atan2 gives 15 and doubling
  // gives 30. The same rotation with all signs flipped gives -165, doubled -330, which the wrap
  // brings back to 30.
  float along = d.x * axis.x + d.y * axis.y + d.z * axis.z;
  return wrapDegrees(2.0f * std::atan2(along, d.w) * kRad2Deg);
}

float HingeJoint::velocity() const {
  if (!constraint()) return 0;
  // A hinge to the world has no other body, so that side's spin is zero.
  Vec3 w = ownBody()->angularVelocity() - (otherBody() ? otherBody()->angularVelocity() : Vec3{});
  return Vec3::dot(w, worldAxis()) * kRad2Deg;
}

void HingeJoint::beforeStep(double dt) {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  if (!h) return;
  float relVel = velocity();
  if (useMotor_) {
    // Free spin: the motor only pushes towards its target speed, it never holds the hinge back.
    bool coasting = motor_.freeSpin &&
                    (motor_.targetVelocity >= 0 ? relVel >= motor_.targetVelocity : relVel <= motor_.targetVelocity);
    // Bullet limits the motor by impulse per step, hence force times dt: 10 at a step of 0.02
    // allows 0.2.
    h->enableAngularMotor(!coasting, motor_.targetVelocity * kDeg2Rad, motor_.force * static_cast<float>(dt));
  } else {
    h->enableMotor(false);
  }
  if (useSpring_ && dt > 0) {
    // Spring and damper as a torque pair, integrated implicitly so a stiff spring cannot blow up:
    // the torque is what takes the hinge to where the backward-Euler step of the spring would.
    btRigidBody& a = h->getRigidBodyA();
    btRigidBody& b = h->getRigidBodyB();
    btVector3 axis = bullet::toBt(worldAxis());
    // How readily each body turns about the axis; a static body adds zero. If neither can turn,
    // the early return below avoids dividing by zero.
    btScalar ka = axis.dot(a.getInvInertiaTensorWorld() * (axis * a.getAngularFactor()));
    btScalar kb = axis.dot(b.getInvInertiaTensorWorld() * (axis * b.getAngularFactor()));
    if (ka + kb <= 0) return;
    float m = 1.0f / (ka + kb);
    float step = static_cast<float>(dt);
    // The wrap takes the short way round: target 170 from -170 is an error of -20, not 340.
    float error = wrapDegrees(spring_.targetPosition - angle()) * kDeg2Rad;
    float w = relVel * kDeg2Rad;
    float k = spring_.spring, c = spring_.damper;
    // With m 1, k 10000, no damper, step 0.02, error 0.5 and no spin, this gives 5000 / (1 + 4) =
    // 1000. That adds a speed of 20 and a turn of 0.4, short of the target; the plain k * error of
    // 5000 would turn it by 2 and overshoot.
    float torque = m * (k * error - c * w - step * k * w) / (m + step * c + step * step * k);
    a.applyTorque(axis * torque);
    if (!b.isStaticOrKinematicObject()) b.applyTorque(-axis * torque);
    // A sleeping body would not respond to the torque. Waking both on each step also means that a
    // hinge with its spring on keeps them from falling asleep.
    a.activate();
    b.activate();
  }
}

}  // namespace tumble
