/*
 * Launches the ball with a single impulse: the rider is seated and the parts made physical first,
 * then the chosen part is pushed.
 */
#include "game/vehicles/BouncyBall.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

void BouncyBall::startEngine(float amount, Doll* d) {
  seatRider(d);
  makePartsPhysical();
  VehiclePart* push = PartToPush();
  if (!push || !push->getComponent<Rigidbody>()) return;
  Vec3 direction = Vec3{0, 1, 0} + Vec3{1, 0, 0} * 2.0f;
  // With bounceForce 400 and amount 0.5 the impulse is (400, 200, 0).
  push->getComponent<Rigidbody>()->addForce(direction * (bounceForce * amount), ForceMode::Impulse);
}

void BouncyBall::update() { followLanguage(itemNameZH); }

}  // namespace tumble
