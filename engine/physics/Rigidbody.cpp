/*
 * Keeps a body's settings in `def_` and mirrors them into a Bullet body while one exists. Setters
 * store first and touch Bullet only if `body_` is set, so a value given earlier is not lost.
 * Velocities and forces are different: without a body, or on a kinematic one, they are dropped.
 * Changes of pose go through the Transform and the physics world, except that a kinematic body
 * records a move target instead.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace tumble {

using bullet::fromBt;
using bullet::toBt;
namespace C = RigidbodyConstraints;

namespace {
// The checks are asserts and vanish in release builds, where the cast to void keeps the unused
// parameter from raising a warning.
void checkDef(const BodyDef& d) {
  assert(d.mass > 0 && "BodyDef: the mass must be positive");
  assert(d.drag >= 0 && d.angularDrag >= 0 && "BodyDef: drag cannot be negative");
  assert(d.maxAngularVelocity >= 0 && "BodyDef: maxAngularVelocity cannot be negative");
  assert((d.constraints & ~C::FreezeAll) == 0 && "BodyDef: unknown constraint bits");
  (void)d;
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const BodyDef& def) : def_(def) { checkDef(def); }

Rigidbody::~Rigidbody() {
  if (body_) {
    // Looks the world up without creating it: the engine may already be gone, and
    // `PhysicsWorld::current()` would make a new world just to leave it.
    if (PhysicsWorld* w = Engine::currentOrNull() ? Engine::current().findService<PhysicsWorld>() : nullptr)
      w->removeBody(*this);
  }
}

void Rigidbody::onEnable() { PhysicsWorld::current().addBody(*this); }
void Rigidbody::onDisable() { PhysicsWorld::current().removeBody(*this); }

void Rigidbody::setMass(float mass) {
  assert(mass > 0 && "Rigidbody::setMass: the mass must be positive");
  def_.mass = mass;
  if (body_) applyMassAndFlags();
}

void Rigidbody::setDrag(float drag) {
  assert(drag >= 0 && "Rigidbody::setDrag: cannot be negative");
  def_.drag = drag;
  // No real step is negative, so -1 never matches in `applyDamping` and the next call converts the
  // new drag.
  dampingStep_ = -1;
}

void Rigidbody::setAngularDrag(float drag) {
  assert(drag >= 0 && "Rigidbody::setAngularDrag: cannot be negative");
  def_.angularDrag = drag;
  dampingStep_ = -1;
}

void Rigidbody::setUseGravity(bool on) {
  def_.useGravity = on;
  if (body_) applyGravity(PhysicsWorld::current().gravity());
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (def_.isKinematic == kinematic) return;
  def_.isKinematic = kinematic;
  if (body_) PhysicsWorld::current().kinematicChanged(*this);
}

void Rigidbody::setConstraints(int bits) {
  assert((bits & ~C::FreezeAll) == 0 && "Rigidbody::setConstraints: unknown bits");
  def_.constraints = bits;
  // Records where the body stands at this call, whichever bits are set, so a later call replaces
  // the earlier position.
  frozenPosition_ = position();
  if (body_) applyFactors();
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  assert(radiansPerSecond >= 0 && "Rigidbody::setMaxAngularVelocity: cannot be negative");
  def_.maxAngularVelocity = radiansPerSecond;
}

void Rigidbody::setCollisionDetection(CollisionDetection mode) {
  def_.collisionDetection = mode;
  if (body_) applyContinuous();
}

Vec3 Rigidbody::linearFactor() const {
  int c = def_.constraints;
  return {c & C::FreezePositionX ? 0.0f : 1.0f, c & C::FreezePositionY ? 0.0f : 1.0f,
          c & C::FreezePositionZ ? 0.0f : 1.0f};
}

void Rigidbody::applyFactors() {
  int c = def_.constraints;
  body_->setLinearFactor(toBt(linearFactor()));
  body_->setAngularFactor(
      btVector3(c & C::FreezeRotationX ? 0 : 1, c & C::FreezeRotationY ? 0 : 1, c & C::FreezeRotationZ ? 0 : 1));
  // The factors scale what the solver adds, not what is there already.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::applyMassAndFlags() {
  btCollisionShape* shape = body_->getCollisionShape();
  // Both bits are cleared because `setMassProps` with zero mass sets the static one itself; a body
  // turning dynamic must lose both.
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (def_.isKinematic) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0, btVector3(0, 0, 0));
    // A kinematic body is moved from outside, so Bullet must not put it to sleep for seeming to
    // rest.
    body_->setActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    // A box with sides of 1 has m / 12 × (1 + 1) = m / 6 about each axis, so a mass of 6 gives an
    // inertia of 1. Zero inertia would leave the body unable to turn.
    if (solids_.empty()) {
      // No shape to take it from: a unit box's.
      inertia = btVector3(1, 1, 1) * (def_.mass / 6.0f);
    } else {
      shape->calculateLocalInertia(def_.mass, inertia);
    }
    body_->setMassProps(def_.mass, inertia);
    // Bullet's ordinary state change, which `activate` uses too, refuses to leave
    // DISABLE_DEACTIVATION, so a formerly kinematic body has to be forced out of it before it can
    // sleep again.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  // `setMassProps` sets only the local inertia; the world tensor, which `addTorque` reads, has to
  // be derived from it again.
  body_->updateInertiaTensor();
  applyFactors();
  applyContinuous();
}

void Rigidbody::applyDamping(double dt) {
  // The conversion needs two calls to pow, so it is redone only when the step length changes or a
  // drag setter has reset `dampingStep_`.
  if (dampingStep_ == dt) return;
  dampingStep_ = dt;
  // Bullet scales velocity by (1 - d)^dt each step; drag here loses drag × dt of itself per step.
  auto convert = [dt](float drag) {
    if (drag <= 0 || dt <= 0) return 0.0;
    // With drag 1 and dt 0.02, keep is 1 / 1.02, about 0.9804, and the result is about 0.628;
    // Bullet then computes 0.372^0.02, which is 0.9804 again. Dividing by 1 + dt × drag keeps the
    // factor above zero however large the drag, so drag cannot reverse the motion.
    double keep = 1.0 / (1.0 + dt * drag);
    return 1.0 - std::pow(keep, 1.0 / dt);
  };
  body_->setDamping(static_cast<btScalar>(convert(def_.drag)), static_cast<btScalar>(convert(def_.angularDrag)));
}

void Rigidbody::applyGravity(const Vec3& g) { body_->setGravity(def_.useGravity ? toBt(g) : btVector3(0, 0, 0)); }

void Rigidbody::applyContinuous() {
  // A motion threshold of zero turns Bullet's sweep off. A body without solid shapes has no extent
  // to size the swept sphere from.
  if (def_.collisionDetection != CollisionDetection::Continuous || solids_.empty()) {
    body_->setCcdMotionThreshold(0);
    body_->setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 lo, hi;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  // The sphere is half the smallest half extent, so it stays well inside the shape: bounds of 1 ×
  // 2 × 3 give 0.25. The same number serves as threshold, so the sweep starts once a step moves
  // the body further than that.
  float radius = std::max(0.001f, 0.5f * std::min({half.x(), half.y(), half.z()}));
  body_->setCcdSweptSphereRadius(radius);
  body_->setCcdMotionThreshold(radius);
}

Vec3 Rigidbody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : Vec3{}; }

void Rigidbody::setVelocity(const Vec3& v) {
  if (!body_ || def_.isKinematic) return;
  // Bullet does not filter a velocity that is set directly, so the factor removes the frozen axes
  // here.
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? fromBt(body_->getAngularVelocity()) : Vec3{}; }

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!body_ || def_.isKinematic) return;
  btVector3 bw = toBt(w) * body_->getAngularFactor();
  // Shortens the vector but keeps its axis: a limit of 7 turns a spin of 14 into one of 7. Zero
  // means no limit.
  if (def_.maxAngularVelocity > 0 && bw.length() > def_.maxAngularVelocity) bw *= def_.maxAngularVelocity / bw.length();
  body_->setAngularVelocity(bw);
  body_->activate(true);
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  if (!body_) return {};
  // Bullet wants an offset from the centre of mass and returns the linear velocity plus spin ×
  // offset.
  return fromBt(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
  return body_ ? fromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
  return body_ ? fromBt(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::setPosition(const Vec3& p) {
  // `teleport` receives only the body and no pose, so the Transform must hold the new position
  // before the call.
  transform().setPosition(p);
  if (body_) PhysicsWorld::current().teleport(*this);
}

void Rigidbody::setRotation(const Quat& q) {
  transform().setRotation(q);
  if (body_) PhysicsWorld::current().teleport(*this);
}

void Rigidbody::movePosition(const Vec3& p) {
  if (!def_.isKinematic || !body_) {
    setPosition(p);
    return;
  }
  // A move target is a whole pose. The first move fills the other half from the present pose, and
  // a following `moveRotation` finds the target set and keeps the position given here, so the two
  // can be called in either order.
  if (!hasMoveTarget_) moveRotation_ = rotation();
  movePosition_ = p;
  hasMoveTarget_ = true;
}

void Rigidbody::moveRotation(const Quat& q) {
  if (!def_.isKinematic || !body_) {
    setRotation(q);
    return;
  }
  if (!hasMoveTarget_) movePosition_ = position();
  moveRotation_ = q.normalized();
  hasMoveTarget_ = true;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  btVector3 f = toBt(force);
  // Forces add up until the next step, while impulses change the velocity at once. Bullet divides
  // both by the mass, so the mass-free modes multiply by it first: a VelocityChange of 3 on a mass
  // of 2 becomes an impulse of 6 and adds 3.
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * def_.mass);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * def_.mass);
      break;
  }
  body_->activate(true);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  btVector3 f = toBt(force);
  btVector3 r = toBt(worldPoint) - body_->getCenterOfMassPosition();
  // The mass-free modes cancel the mass only for the linear part; the spin gained still depends on
  // the body's inertia.
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, r);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * def_.mass, r);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, r);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * def_.mass, r);
      break;
  }
  body_->activate(true);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    // The mass-free modes scale by the inertia, so every body turns alike.
    case ForceMode::Acceleration:
      // Inverting the inverse world inertia gives the inertia itself, which Bullet divides out
      // again, leaving `t` as the angular acceleration.
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!body_ || def_.isKinematic) return;
  // Lowering the centre tilts the push upwards. It affects only the direction, as the falloff
  // below uses the distance to the real position.
  Vec3 centre = position - Vec3::up() * upwardsModifier;
  Vec3 offset = this->position() - centre;
  float distance = (this->position() - position).length();
  if (radius > 0 && distance >= radius) return;
  // The strength falls linearly to zero at the radius: force 100 and radius 10 give 60 at distance
  // 4. A radius of zero or less means full force at any distance.
  float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
  // A body right at the lowered centre has no direction to be pushed in, so it goes straight up.
  Vec3 dir = offset.sqrLength() > 1e-12f ? offset.normalized() : Vec3::up();
  addForce(dir * strength, mode);
}

Vec3 Rigidbody::interpolatedPosition() const {
  if (!body_) return transform().position();
  if (def_.interpolation == Interpolation::None) return currPosition_;
  float t = PhysicsWorld::current().interpolationFraction();
  // Blends the last two poses, so what is shown trails the simulation by up to one step: from 0 to
  // 2 with a fraction of 0.25 gives 0.5.
  return prevPosition_ + (currPosition_ - prevPosition_) * t;
}

Quat Rigidbody::interpolatedRotation() const {
  if (!body_) return transform().rotation();
  if (def_.interpolation == Interpolation::None) return currRotation_;
  return Quat::slerp(prevRotation_, currRotation_, PhysicsWorld::current().interpolationFraction());
}

bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::wakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace tumble
