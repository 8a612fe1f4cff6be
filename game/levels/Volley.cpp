/*
 * Turns an aimer about the forward axis, spawns and launches projectiles from templates, and tells
 * live doll parts from other objects.
 */
#include "game/levels/Volley.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/InRun.h"
#include "game/levels/Arrow.h"
#include "game/levels/ExplodingBlade.h"
#include "game/ragdoll/DollPart.h"

namespace tumble::volley {

void aim(Transform& aimer, const Vec3& target) {
  Vec3 d = target - aimer.position();
  // atan2 gives radians and the factor makes them degrees: d = (0, 5) gives 90. Depth plays no
  // part.
  aimer.setRotation(Quat::angleAxis(std::atan2(d.y, d.x) * 57.29578f, Vec3::forward()));
}

SceneObject* fire(const std::string& templateName, const Vec3& at, const Quat& rotation, GameRun* run) {
  SceneObject* o = Engine::current().templates().instantiate(templateName, at, rotation);
  if (!o) return nullptr;
  // The run is handed over first, so the projectile has it when shoot() starts.
  InRun::hand(*o, run);
  if (Arrow* arrow = o->getComponent<Arrow>()) arrow->shoot();
  else if (ExplodingBlade* blade = o->getComponent<ExplodingBlade>()) blade->shoot();
  return o;
}

bool isDollPart(const SceneObject& o) {
  const DollPart* part = o.getComponent<DollPart>();
  return part && !part->isDestroyRequested() && !o.isDestroyRequested();
}

}  // namespace tumble::volley
