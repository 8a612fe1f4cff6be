#include "game/vehicles/BallBounce.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void BallBounce::onCollisionEnter(const Collision& collision) {
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body || body->isKinematic() || collision.contacts.empty()) return;
  const Vec3& n = collision.contacts.front().normal;  // from the other body towards this one
  float approach = -Vec3::dot(collision.relativeVelocity, n);
  if (approach < minimumSpeed) return;
  // What the solver left along the normal, topped up to the rebound.
  float along = Vec3::dot(body->velocity(), n);
  float rebound = approach * bounciness;
  if (along < rebound) body->addForce(n * (rebound - along), ForceMode::VelocityChange);
}

}  // namespace tumble
