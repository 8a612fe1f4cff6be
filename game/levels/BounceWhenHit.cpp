/*
 * Gives the body of a colliding doll part one impulse and plays the clip that awake() loaded.
 */
#include "game/levels/BounceWhenHit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/HazardEffects.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void BounceWhenHit::awake() {
  ballAudio = &object().addComponent<AudioSource>();
  ballAudio->setPitchSpread(0.08f);
  ballAudio->setPositional(true);
  bounceClip = Engine::current().resources().get<AudioClip>("Bounce", true);
}

void BounceWhenHit::onCollisionEnter(const Collision& collision) {
  if (!collision.object || !collision.object->getComponent<DollPart>() || !collision.rigidbody ||
      collision.contacts.empty())
    return;
  // Normalizing leaves the strength to `force` alone: with the contact at (0, 0) and the body at
  // (3, 4) the direction is (0.6, 0.8), so a force of 40 gives (24, 32).
  Vec3 d = (collision.rigidbody->position() - collision.contacts[0].point).normalized();
  collision.rigidbody->addForce(d * force, ForceMode::Impulse);
  hazard::playOnce(ballAudio.get(), bounceClip);
}

}  // namespace tumble
