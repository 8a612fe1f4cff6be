/*
 * Spins the blade's picture and pushes, turns and cuts what touches it. awake settles the
 * direction and the sound before update and the collision callbacks use them. The picture and the
 * forces in slice both follow the sign of rotateSide, so they reverse together.
 */
#include "game/levels/Saw.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/HazardEffects.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void Saw::awake() {
  if (rotateSide == 0) rotateSide = Random::shared().range(-1.0f, 1.0f) <= 0 ? -1 : 1;
  AudioSource& audio = object().addComponent<AudioSource>();
  audio.setVolume(0.1f);
  // The blade's clip is mastered at full level; the volume of 0.1 is boosted back to about the
  // level of the other effects, so a saw is heard over the hits.
  audio.setBoost(5);
  audio.setPitchSpread(0.08f);
  audio.setPositional(true);
  sawAudio = &audio;
  sawHitClip = Engine::current().resources().get<AudioClip>("SawActive", true);
}

void Saw::update() {
  if (!rotator) return;
  Transform& t = rotator->transform();
  Vec3 e = t.localEulerAngles();
  e.z += rotateSpeed * static_cast<float>(rotateSide) * Time::deltaTime();
  t.setLocalEulerAngles(e);
}

int Saw::sliceDamage(int minDamage, float relativeSpeed, float partDamageMulti) {
  // With minDamage 10, speed 4 and multiplier 1.3 the sum is 15.2, so the cut is 15. Halves go to
  // the even number: 12.5 gives 12.
  return static_cast<int>(math::roundToEven(minDamage + relativeSpeed * partDamageMulti));
}

void Saw::slice(const Collision& collision) {
  // Contacts without a rigid body are left alone, and contacts[0] below needs a filled list.
  if (!collision.rigidbody || collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts[0];
  // The normal turned a quarter clockwise: (0, 1) gives (1, 0), a push along the surface rather
  // than away from it.
  Vec3 tangent = Vec3{contact.normal.y, -contact.normal.x, 0}.normalized();
  float side = rotateSide < 0 ? -1.0f : 1.0f;
  collision.rigidbody->addForce(tangent * side * torqueHit, ForceMode::Force);
  collision.rigidbody->addTorque({0, 0, side * torqueHit}, ForceMode::Force);
  if (DollPart* part = collision.object ? collision.object->getComponent<DollPart>() : nullptr)
    part->Damage(sliceDamage(part->minDamage(), collision.relativeVelocity.length(), part->partDamageMulti),
                 contact.point);
}

void Saw::onCollisionEnter(const Collision& collision) {
  slice(collision);
  // Asked for on first touch only; onCollisionStay goes on cutting without it.
  hazard::playOnce(sawAudio.get(), sawHitClip);
}

void Saw::onCollisionStay(const Collision& collision) { slice(collision); }

}  // namespace tumble
