/*
 * Hands the building and removal of a joint's Bullet constraint to the current PhysicsWorld.
 * Enabling registers the joint there and disabling takes it out. Changing the other body, the
 * anchor or the collision flag makes a new constraint, while the break thresholds are merely
 * stored, because the world compares them after the step.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

Joint::Joint(const JointDef& def)
    : connected_(def.connectedBody),
      hasConnected_(def.connectedBody != nullptr),
      anchor_(def.anchor),
      breakForce_(def.breakForce),
      breakTorque_(def.breakTorque),
      enableCollision_(def.enableCollision) {
  assert(def.breakForce >= 0 && def.breakTorque >= 0 && "JointDef: break thresholds cannot be negative");
}

Joint::~Joint() {
  // A joint already out of the world needs nothing. The engine or its world may be gone by now,
  // hence lookups that can give null.
  if (inWorld_) {
    if (PhysicsWorld* w = Engine::currentOrNull() ? Engine::current().findService<PhysicsWorld>() : nullptr)
      w->removeJoint(*this);
  }
}

void Joint::setConnectedBody(Rigidbody* body) {
  connected_ = body;
  hasConnected_ = body != nullptr;
  rebuild();
}

void Joint::setAnchor(const Vec3& local) {
  anchor_ = local;
  rebuild();
}

void Joint::setBreakForce(float force) {
  assert(force >= 0 && "Joint::setBreakForce: cannot be negative");
  breakForce_ = force;
}

void Joint::setBreakTorque(float torque) {
  assert(torque >= 0 && "Joint::setBreakTorque: cannot be negative");
  breakTorque_ = torque;
}

void Joint::setEnableCollision(bool on) {
  if (enableCollision_ == on) return;
  enableCollision_ = on;
  rebuild();
}

void Joint::rebuild() {
  if (!inWorld_) return;
  // The new constraint takes its frames from the present poses, so a rebuild also moves the rest
  // pose.
  PhysicsWorld::current().unbuildJoint(*this);
  PhysicsWorld::current().buildJoint(*this);
}

btMatrix3x3 Joint::frameBasis() const { return btMatrix3x3::getIdentity(); }

void Joint::onEnable() {
  if (!broken_) PhysicsWorld::current().addJoint(*this);
}

void Joint::onDisable() { PhysicsWorld::current().removeJoint(*this); }

}  // namespace tumble
