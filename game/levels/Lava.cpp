/*
 * Answers each landing of a non-kinematic body with a burn if it is a doll part, a throw along the
 * surface's up axis, and a splash. onCollisionEnter() drives this: touch() yields the body's
 * earlier landings, and throwBack() turns that count and the landing speed into the throw.
 */
#include "game/levels/Lava.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

float Lava::throwBack(float speedIn, int touches) {
  // Landing at 20 gives 14 on any touch; landing at 8 gives 5.6, raised to 10 for the first three
  // touches.
  float hop = speedIn < kLeastHop ? 0 : speedIn * kThrowBack;
  return touches < kPops ? std::max(hop, kPop) : hop;
}

int Lava::burn(int minDamage, float speed, float partDamageMulti) {
  return static_cast<int>(math::roundToEven(static_cast<float>(minDamage) + speed * partDamageMulti));
}

int Lava::touch(Rigidbody& body) {
  std::erase_if(touches_, [](const Touches& t) { return !t.body; });
  for (Touches& t : touches_)
    if (t.body.get() == &body) return t.count++;
  // Stored as 1 but answered as 0: the caller wants the touches before this one.
  touches_.push_back({&body, 1});
  return 0;
}

void Lava::onCollisionEnter(const Collision& collision) {
  Rigidbody* body = collision.rigidbody;
  if (!body || body->isKinematic() || collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts[0];
  Vec3 up = transform().up();
  // This side stands still: the relative velocity is the other body's own, reversed, so it points
  // into the lava while the body comes down.
  float speedIn = Vec3::dot(collision.relativeVelocity, up);
  DollPart* part = collision.object ? collision.object->getComponent<DollPart>() : nullptr;
  if (part)
    part->Damage(burn(part->minDamage(), collision.relativeVelocity.length(), part->partDamageMulti), contact.point);
  // Every landing counts here, even a slow one, so feeble contacts use up the three guaranteed
  // throws too.
  float hop = throwBack(speedIn, touch(*body));
  if (hop > 0) body->addForce(up * hop, ForceMode::VelocityChange);
  if (GameParticlesManager* fx = GameParticlesManager::instance(); fx && (part || hop > 0))
    fx->showParticle(kSplash, contact.point, {}, nullptr, kSplashTime);
}

}  // namespace tumble
