/*
 * Turns hard contacts into dust: both collision callbacks go through one speed test, and a contact
 * that passes puts dust at its first contact point.
 */
#include "game/ragdoll/Ground.h"

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"

namespace tumble {

bool Ground::makesDust(float speedSum, float minForce, bool continued) {
  // With the default of 65 a continued contact needs 81.25. The sum is cut to a whole number
  // first, so 81.9 becomes 81 and fails, while 82 passes.
  float threshold = continued ? minForce * 1.25f : minForce;
  return static_cast<float>(math::truncate(speedSum)) >= threshold;
}

void Ground::dustIfHard(const Collision& collision, bool continued) const {
  if (!collision.rigidbody || collision.contacts.empty()) return;
  float speed = collision.relativeVelocity.length() + collision.rigidbody->velocity().length();
  if (!makesDust(speed, minForceToParticle, continued)) return;
  if (GameParticlesManager* fx = GameParticlesManager::instance()) fx->showDustParticle(collision.contacts[0].point);
}

void Ground::onCollisionEnter(const Collision& collision) { dustIfHard(collision, false); }
void Ground::onCollisionStay(const Collision& collision) { dustIfHard(collision, true); }

}  // namespace tumble
