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
#include "game/levels/HazardEffects.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void Explosive::awake() {
  rigidbody = getComponent<Rigidbody>();
  if (!explosionClip) explosionClip = Engine::current().resources().get<AudioClip>("Explosion", true);
}

void Explosive::start() {
  if (GameRun* run = GameRun::current()) explodeAudio = run->explodeAudio;
}

bool Explosive::setsOff(float speedSum, float triggerForce) {
  return triggerForce < static_cast<float>(static_cast<int64_t>(speedSum));
}

void Explosive::onCollisionEnter(const Collision& collision) { onContact(collision); }

void Explosive::onContact(const Collision& collision) {
  if (!collision.rigidbody) return;
  float speed = collision.relativeVelocity.length() + collision.rigidbody->velocity().length();
  if (setsOff(speed, triggerForce)) BlowUp();
}

void Explosive::BlowUp() {
  // An arrow and a hard contact may both set it off within one frame; it blows up once.
  if (blown_) return;
  blown_ = true;
  const Vec3 center = transform().position();
  auto push = [&](Rigidbody& body, const Vec3& at) {
    body.addForce((at - center).normalized() * blowForce, ForceMode::Impulse);
  };
  bool dollPushed = false;
  for (Collider* c : Physics::overlapSphere(center, blowRadius)) {
    if (&c->object() == &object()) continue;
    DollPart* part = c->object().getComponent<DollPart>();
    if (part && !dollPushed && part->doll()) {
      // The first part caught stands for the whole doll: it is stopped and thrown by its hip.
      dollPushed = true;
      Doll* doll = part->doll();
      doll->NoVelocity();
      if (DollPart* hip = doll->findPart("Hip"); hip && hip->rigidbody) push(*hip->rigidbody, hip->transform().position());
    } else if (Rigidbody* body = c->attachedRigidbody()) {
      push(*body, c->transform().position());
    } else if (SceneObject* parent = c->object().parent()) {
      if (Rigidbody* body = parent->getComponent<Rigidbody>()) push(*body, parent->transform().position());
    }
  }
  hazard::showExplodeEffect(center);
  hazard::shakeCamera(shakeDuration, 0.5f);
  hazard::playOnce(explodeAudio.get(), explosionClip);
  destroy(object());
}

}  // namespace tumble
