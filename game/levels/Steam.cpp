/*
 * Accelerates the rigidbody behind each collider that stays in the trigger; at half time scale a
 * `windForce` of 30 becomes 15.
 */
#include "game/levels/Steam.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void Steam::onTriggerStay(Collider& other) {
  if (Rigidbody* body = other.attachedRigidbody())
    body->addForce(transform().up() * windForce * Time::timeScale(), ForceMode::Acceleration);
}

}  // namespace tumble
