/*
 * Finds the colliders around a point and throws their bodies outwards, and passes shake and effect
 * on to the scene's camera and particle manager, each skipped when absent.
 */
#include "game/kits/Blast.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/IngameCamera.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble::blast {

void push(const Vec3& centre, float radius, float force, const SceneObject* source) {
  // Distance sets only the direction: with force 30, a body 1 unit to the right and one 5 units to
  // the right both get (30, 0, 0).
  auto throwAway = [&](Rigidbody& body, const Vec3& at) {
    body.addForce((at - centre).normalized() * force, ForceMode::Impulse);
  };
  bool dollPushed = false;
  for (Collider* c : Physics::overlapSphere(centre, radius)) {
    if (&c->object() == source) continue;
    DollPart* part = c->object().getComponent<DollPart>();
    // Once a doll has been thrown, later parts fail this test and go to the branch below, so a hip
    // caught after another part is pushed a second time there.
    if (part && !dollPushed && part->doll()) {
      // The first part caught stands for the whole doll: it is stopped and thrown by its hip.
      dollPushed = true;
      Doll* doll = part->doll();
      doll->NoVelocity();
      if (DollPart* hip = doll->findPart("Hip"); hip && hip->rigidbody) throwAway(*hip->rigidbody, hip->transform().position());
    } else if (Rigidbody* body = c->attachedRigidbody()) {
      throwAway(*body, c->transform().position());
    } else if (SceneObject* parent = c->object().parent()) {
      if (Rigidbody* body = parent->getComponent<Rigidbody>()) throwAway(*body, parent->transform().position());
    }
  }
}

void shake(float duration, float strength) {
  if (IngameCamera* camera = IngameCamera::inScene()) camera->Shake(duration, strength);
}

void showEffect(const Vec3& centre) {
  if (GameParticlesManager* fx = GameParticlesManager::inScene()) fx->showExplodeParticle(centre);
}

}  // namespace tumble::blast
