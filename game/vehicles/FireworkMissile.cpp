#include "game/vehicles/FireworkMissile.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Explosive.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

void FireworkMissile::startEngine(float amount, Doll* d) {
  seatRider(d);
  makePartsPhysical();
  stopAllRoutines();
  startRoutine(coroLaunch(amount));
}

Routine FireworkMissile::coroLaunch(float amount) {
  float elapsed = 0;
  while (elapsed < launchDuration) {
    VehiclePart* push = PartToPush();
    Rigidbody* body = push ? push->getComponent<Rigidbody>() : nullptr;
    if (body && startpush && endpush) {
      Vec3 along = startpush->transform().position() - endpush->transform().position();
      body->addForce(along * (launchForce * amount * Time::timeScale()), ForceMode::Force);
    }
    elapsed += Time::fixedDeltaTime();
    co_await nextFixedStep();
  }
  if (explo && !explo->isDestroyRequested()) explo->BlowUp();
}

}  // namespace tumble
