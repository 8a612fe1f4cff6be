/*
 * Each use starts its own coroutine, which pushes the body upwards step by step until its time is
 * up, then lets go and sets off the blast. Coroutines that overlap share one flag, so there is a
 * single blast.
 */
#include "game/kits/Missile.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/kits/Blast.h"

namespace tumble {

int Missile::useKit() {
  --useCount;
  startRoutine(coroLaunch());
  return useCount;
}

Routine Missile::coroLaunch() {
  if (trailRenderer) trailRenderer->object().setActive(true);
  float elapsed = 0;
  while (elapsed < launchDuration) {
    if (rigidbody) rigidbody->addForce(Vec3::up() * launchForce * Time::timeScale());
    elapsed += Time::deltaTime();
    co_await nextFixedStep();
    if (blownUp_) co_return;  // another thrust ended first and blew the missile up
  }
  Detach();
  BlowUp();
}

void Missile::BlowUp() {
  if (blownUp_) return;
  // Set before the blast and the event, so that a call coming back in from either returns at once.
  blownUp_ = true;
  Vec3 centre = transform().position();
  blast::push(centre, blowRadius, blowForce, &object());
  blast::showEffect(centre);
  blast::shake(shakeDuration, blast::kKitShake);
  OnUsedUp.raise();
  destroy(object());
}

}  // namespace tumble
