/*
 * Flies an arrow and settles what happens to the thing it meets. shoot() fixes the direction and
 * sets `flying`; update() then moves the arrow, and a collider found on the way or a trigger
 * contact leads to attach(). Once the arrow sticks, both flags are cleared, so later contacts
 * change nothing.
 */
#include "game/levels/Arrow.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Explosive.h"
#include "game/levels/HazardEffects.h"
#include "game/levels/Projectile.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void Arrow::awake() {
  collider = getComponent<Collider>();
  AudioSource& audio = object().addComponent<AudioSource>();
  audio.setVolume(0.1f);
  // As the saw's: boosted from the volume of 0.1 to a level heard in the mix; a volley's arrows
  // each a little differently tuned, heard where they are.
  audio.setBoost(4);
  audio.setPitchSpread(0.1f);
  audio.setPositional(true);
  arrowAudio = &audio;
  Resources& res = Engine::current().resources();
  if (!shootClip) shootClip = res.get<AudioClip>("ArrowShot", true);
  if (!hitClip) hitClip = res.get<AudioClip>("ArrowHit", true);
}

void Arrow::shoot() {
  // Taken once at launch, so the flight keeps its direction even if the arrow's transform turns
  // later.
  shootVector = transform().right();
  flying = true;
  transform().setParent(nullptr, true);
  hazard::playOnce(arrowAudio.get(), shootClip);
}

void Arrow::update() {
  if (!flying) return;
  if (Collider* wall = projectile::fly(transform(), shootVector, speed, hitR)) attach(*wall);
}

void Arrow::onTriggerEnter(Collider& other) {
  if (flying) attach(other);
}

// Explosives and bombs are tried before the trigger test, so one whose collider is a trigger still
// goes off. Other triggers are ignored and the arrow flies on.
void Arrow::attach(Collider& c) {
  if (!canAttach) return;
  if (Explosive* explosive = c.object().getComponent<Explosive>()) {
    explosive->BlowUp();
    destroy(object());
    return;
  }
  if (hazard::setOffBomb(c.object())) {
    destroy(object());
    return;
  }
  if (c.isTrigger()) return;
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body || !collider) return;
  projectile::stick(*body, *collider, c);
  canAttach = false;
  flying = false;
  if (DollPart* part = c.object().getComponent<DollPart>()) projectile::hurtDoll(*part, *collider, speed);
  hazard::playOnce(arrowAudio.get(), hitClip);
  if (Rigidbody* other = c.attachedRigidbody()) other->addForce(shootVector * 300, ForceMode::Impulse);
}

}  // namespace tumble
