/*
 * Finds the body once in awake and, on touching ground, replaces its motion with one impulse.
 */
#include "game/levels/Bouncy.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

void Bouncy::awake() { rigidbody = getComponent<Rigidbody>(); }

void Bouncy::onCollisionEnter(const Collision& collision) {
  if (!rigidbody || !collision.object || !collision.object->getComponent<Ground>() || collision.contacts.empty()) return;
  Vec3 d = (transform().position() - collision.contacts[0].point).normalized();
  // Without this the impulse would add to the incoming speed. From rest, an impulse of 20 sends a
  // mass of 2 off at 10 units per second.
  rigidbody->setVelocity({});
  rigidbody->addForce(d * force, ForceMode::Impulse);
}

}  // namespace tumble
