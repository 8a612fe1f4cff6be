/*
 * A single coroutine pushes the body up and shows the fan; a further use replaces it, so thrusts
 * never add up.
 */
#include "game/kits/PinWheel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

int PinWheel::useKit() {
  if (useCount > 0) {
    // A thrust stopped here never reaches its last line, so the fan stays shown until the new
    // thrust ends.
    stopAllRoutines();
    startRoutine(coroLaunch());
    --useCount;
  }
  return useCount;
}

Routine PinWheel::coroLaunch() {
  if (fan) fan->setActive(true);
  float elapsed = 0;
  while (elapsed < launchDuration) {
    if (rigidbody) rigidbody->addForce(Vec3::up() * launchForce * Time::timeScale());
    elapsed += Time::deltaTime();
    co_await nextFixedStep();
  }
  if (fan) fan->setActive(false);
}

}  // namespace tumble
