/*
 * A doll part entering the volume uses up the punch, schedules the push and starts the glove's
 * tween. The push and the glove are independent, so a prop without a glove still punches.
 */
#include "game/levels/Boxing.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void Boxing::rewindGlove() {
  // A tween left running would go on moving the glove after the rewind.
  if (gloveTween_) TweenService::current().cancel(gloveTween_);
  gloveTween_ = 0;
  if (glove) glove->transform().setLocalPosition(gloveStart);
}

void Boxing::ResetBoxing() {
  rewindGlove();
  canActive = true;
}

void Boxing::onTriggerEnter(Collider& other) {
  DollPart* part = other.object().getComponent<DollPart>();
  if (!part || !canActive) return;
  canActive = false;
  savedRB = part->rigidbody.get();
  invoke(&Boxing::addForce, 0.03f);
  rewindGlove();
  if (!glove) return;
  // Captured by value and tested on each step, so the tween does nothing once the glove is gone.
  Ref<SceneObject> g = glove;
  gloveTween_ = TweenService::current()
                    .value(gloveStart, gloveEnd, gloveTime,
                           [g](Vec3 p) {
                             if (g) g->transform().setLocalPosition(p);
                           })
                    .setEase(Ease::OutBack)
                    .setOwner(*this)
                    .id();
}

void Boxing::addForce() {
  if (!savedRB) return;
  // Measured when the punch lands, from where the part is by then.
  Vec3 d = (savedRB->position() - transform().position()).normalized();
  savedRB->addForce(d * punchForce, ForceMode::Impulse);
}

}  // namespace tumble
