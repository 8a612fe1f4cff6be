/*
 * Turns a hard contact, or a direct call to BlowUp(), into a single blast. Contacts run through
 * onContact(), which subclasses may override, and setsOff() decides. Clip and audio source are
 * fetched beforehand, in awake() and start().
 */
#include "game/levels/Explosive.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameRun.h"
#include "game/kits/Blast.h"
#include "game/levels/HazardEffects.h"

namespace tumble {

void Explosive::awake() {
  rigidbody = getComponent<Rigidbody>();
  // A clip assigned earlier is kept.
  if (!explosionClip) explosionClip = Engine::current().resources().get<AudioClip>("Explosion", true);
}

void Explosive::start() {
  if (run) explodeAudio = run->explodeAudio;
}

bool Explosive::setsOff(float speedSum, float triggerForce) {
  // The sum loses its fraction before the strict comparison: with a trigger force of 10, a sum of
  // 10.9 counts as 10 and does nothing, while 11 sets it off.
  return triggerForce < static_cast<float>(static_cast<int64_t>(speedSum));
}

void Explosive::onCollisionEnter(const Collision& collision) { onContact(collision); }

void Explosive::onContact(const Collision& collision) {
  if (!collision.rigidbody) return;
  // The striking body's own speed counts on top of the relative speed: 6 and 5 make 11.
  float speed = collision.relativeVelocity.length() + collision.rigidbody->velocity().length();
  if (setsOff(speed, blastDef.triggerForce)) BlowUp();
}

void Explosive::BlowUp() {
  // An arrow and a hard contact may both set it off within one frame; it blows up once.
  if (blown_) return;
  blown_ = true;
  const Vec3 center = transform().position();
  blast::push(center, blastDef.blowRadius, blastDef.blowForce, &object());
  blast::showEffect(center);
  blast::shake(blastDef.shakeDuration, blast::kHazardShake);
  hazard::playOnceAt(explodeAudio.get(), explosionClip, center);
  destroy(object());
}

}  // namespace tumble
