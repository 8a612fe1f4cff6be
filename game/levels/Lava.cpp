#include "game/levels/Lava.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

float Lava::throwBack(float speedIn) { return speedIn < kLeastHop ? 0 : speedIn * kThrowBack; }

int Lava::burn(int minDamage, float speed, float partDamageMulti) {
  return static_cast<int>(math::roundToEven(static_cast<float>(minDamage) + speed * partDamageMulti));
}

void Lava::onCollisionEnter(const Collision& collision) {
  DollPart* part = collision.object ? collision.object->getComponent<DollPart>() : nullptr;
  if (!part || !collision.rigidbody || collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts[0];
  Vec3 up = transform().up();
  // This side stands still: the relative velocity is the part's own, reversed, so it points into
  // the lava while the part comes down.
  float speedIn = Vec3::dot(collision.relativeVelocity, up);
  part->Damage(burn(part->minDamage(), collision.relativeVelocity.length(), part->partDamageMulti), contact.point);
  if (float hop = throwBack(speedIn); hop > 0) collision.rigidbody->addForce(up * hop, ForceMode::VelocityChange);
  if (GameParticlesManager* fx = GameParticlesManager::instance())
    fx->showParticle(kSplash, contact.point, {}, nullptr, kSplashTime);
}

}  // namespace tumble
