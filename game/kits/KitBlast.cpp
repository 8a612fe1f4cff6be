/*
 * Pushes each collider's body away from the centre, then gives the kit's own body an extra
 * explosion force; shake and effect go to the scene's camera and particle manager when present.
 */
#include "game/kits/KitBlast.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/IngameCamera.h"
#include "game/kits/Kit.h"

namespace tumble::kitblast {

namespace {
constexpr float kKitShakeStrength = 1;
constexpr float kOwnBodyBlastShare = 5;
}  // namespace

void push(Kit& kit, const Vec3& centre, float radius, float force, float multiplier) {
  for (Collider* c : Physics::overlapSphere(centre, radius)) {
    Rigidbody* body = c->attachedRigidbody();
    if (!body) continue;
    // With force 30 and multiplier 1, a collider 2 units away gives its body an impulse of 60; one
    // exactly at the centre gives none.
    body->addForce((c->transform().position() - centre) * force * multiplier, ForceMode::Impulse);
  }
  if (kit.rigidbody) kit.rigidbody->addExplosionForce(kOwnBodyBlastShare * force, centre, radius);
}

void shake(float duration) {
  if (IngameCamera* camera = IngameCamera::inScene()) camera->Shake(duration, kKitShakeStrength);
}

void showEffect(const Vec3& centre) {
  if (GameParticlesManager* fx = GameParticlesManager::inScene()) fx->showExplodeParticle(centre);
}

}  // namespace tumble::kitblast
