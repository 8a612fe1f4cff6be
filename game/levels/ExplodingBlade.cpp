/*
 * Moves the blade by script from shoot() until either the sweep in update() or a trigger contact
 * hands a collider to attach(). Whichever comes first wins, since canAttach is cleared there. The
 * inherited BlowUp() ends it, at once or after the delay.
 */
#include "game/levels/ExplodingBlade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameTimeManager.h"
#include "game/levels/HazardEffects.h"
#include "game/levels/Projectile.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void ExplodingBlade::awake() {
  Explosive::awake();
  collider = getComponent<Collider>();
}

void ExplodingBlade::shoot() {
  shootVector = transform().right();
  flying = true;
  transform().setParent(nullptr, true);
}

void ExplodingBlade::update() {
  if (!flying) return;
  if (picture) {
    Transform& t = picture->transform();
    // At 720 degrees per second a frame of 1/60 s turns the picture by 12 degrees; the flight
    // direction stays as shoot() stored it.
    t.setLocalRotation(t.localRotation() * Quat::fromZ(spinSpeed * Time::deltaTime()));
  }
  if (Collider* wall = projectile::fly(transform(), shootVector, speed, hitR)) attach(*wall);
}

void ExplodingBlade::onTriggerEnter(Collider& other) {
  if (flying) attach(other);
}

void ExplodingBlade::attach(Collider& c) {
  // Triggers are turned away before canAttach is spent, so passing through a volume leaves the
  // blade able to hit.
  if (!canAttach || c.isTrigger()) return;
  canAttach = false;
  flying = false;
  if (!c.attachedRigidbody()) {
    BlowUp();
    return;
  }
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body || !collider) return;
  body->setInterpolation(Interpolation::Interpolate);
  joint_ = &projectile::stick(*body, *collider, c);
  if (DollPart* part = c.object().getComponent<DollPart>()) projectile::hurtDoll(*part, *collider, speed);
  c.attachedRigidbody()->addForce(shootVector * 200, ForceMode::Impulse);
  // Scheduled ahead of BlowUp because SlowEffect needs the joint, and BlowUp destroys this object.
  invoke(&ExplodingBlade::SlowEffect, 1);
  invoke<Explosive>(&Explosive::BlowUp, 1);
}

void ExplodingBlade::SlowEffect() {
  if (!joint_ || !joint_->connectedBody() || !hazard::slowOn()) return;
  if (GameTimeManager* tm = GameTimeManager::instance()) tm->slowTime(0.5f);
}

}  // namespace tumble
