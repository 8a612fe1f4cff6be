/*
 * Answers a doll part entering the volume with one routine of timed waves, then ignores further
 * contacts until allowShoot() re-arms it.
 */
#include "game/levels/ArrowShower.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/Volley.h"

namespace tumble {

void ArrowShower::onTriggerEnter(Collider& other) {
  if (!canAttack || !volley::isDollPart(other.object())) return;
  canAttack = false;
  startRoutine(shootWaves());
}

Routine ArrowShower::shootWaves() {
  Random& rnd = Random::shared();
  for (int wave = 0; wave < arrowCount; ++wave) {
    // Arrows fly along their own right axis, so a quarter turn points them along the strip's up
    // axis.
    Quat rotation = Quat::euler(transform().eulerAngles() + Vec3{0, 0, 90});
    for (int k = 0; k < 2; ++k) {
      Vec3 at = transform().position() + transform().right() * rnd.range(-shootRange, shootRange);
      volley::fire(arrowTemplate, at, rotation, run.get());
    }
    co_await waitSeconds(delayShoot);
  }
}

}  // namespace tumble
