/*
 * Seats the rider, frees the parts and starts a coroutine that pushes the first part until
 * `flyTime` has passed; without parts nothing is pushed.
 */
#include "game/vehicles/UFO.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

void UFO::startEngine(float /*amount*/, Doll* d) {
  seatRider(d);
  makePartsPhysical();
  stopAllRoutines();
  VehiclePart* push = PartToPush();
  if (!push) return;
  startRoutine(coroFlyUp(push->getComponent<Rigidbody>()));
}

Routine UFO::coroFlyUp(Ref<Rigidbody> pushUp) {
  float elapsed = 0;
  while (elapsed < flyTime) {
    float step = Time::fixedDeltaTime();
    // The direction is constant, so it does not turn with the saucer. A `flyForce` of 100 and a
    // step of 0.02 give (2, 2, 0).
    if (pushUp) pushUp->addForce((Vec3{0, 1, 0} + Vec3{1, 0, 0}) * (flyForce * step), ForceMode::Force);
    elapsed += step;
    co_await nextFixedStep();
  }
}

}  // namespace tumble
