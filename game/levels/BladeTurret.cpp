/*
 * Fires one volley at the first doll part to enter, then ignores further entries until canAttack
 * is true again.
 */
#include "game/levels/BladeTurret.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/Volley.h"

namespace tumble {

void BladeTurret::onTriggerEnter(Collider& other) {
  if (!canAttack || !volley::isDollPart(other.object())) return;
  canAttack = false;
  startRoutine(shootVolley(Ref<SceneObject>(&other.object()), delayShoot));
}

Routine BladeTurret::shootVolley(Ref<SceneObject> target, float delay) {
  for (int i = 0; i < arrowCount; ++i) {
    if (aimer && barrel) {
      // Aims afresh before each shot; with no target the aimer keeps its last angle and the shot
      // still goes out.
      if (target) volley::aim(aimer->transform(), target->transform().position());
      volley::fire(arrowTemplate, barrel->transform().position(), Quat::euler(aimer->transform().eulerAngles()),
                   run.get());
    }
    co_await waitSeconds(delay);
  }
}

}  // namespace tumble
