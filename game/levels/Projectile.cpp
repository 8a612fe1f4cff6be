/*
 * Moves a projectile and looks ahead of it, fixes it to what it strikes, and applies the hit to a
 * doll.
 */
#include "game/levels/Projectile.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble::projectile {

Collider* fly(Transform& t, const Vec3& shootVector, float speed, std::optional<RaycastHit>& hitR) {
  t.setPosition(t.position() + shootVector * speed * Time::deltaTime());
  // The ray starts from the position already moved this frame. The move is speed units per second
  // only when shootVector has length 1.
  hitR = Physics::raycast(t.position(), shootVector, 1);
  if (hitR && hitR->collider && !hitR->collider->attachedRigidbody()) return hitR->collider;
  return nullptr;
}

FixedJoint& stick(Rigidbody& body, Collider& own, Collider& c) {
  own.setTrigger(false);
  body.setIsKinematic(false);
  body.setUseGravity(true);
  body.setConstraints(RigidbodyConstraints::FreezeToXYPlane);
  Rigidbody* other = c.attachedRigidbody();
  JointDef def;
  def.connectedBody = other;
  FixedJoint& joint = body.object().addComponent<FixedJoint>(def);
  // With no body on the other side the joint holds to the world, and the touching colliders would
  // otherwise push against each other.
  if (!other) Physics::ignoreCollision(own, c);
  return joint;
}

void hurtDoll(DollPart& part, Collider& own, float speed) {
  Doll* doll = part.doll();
  if (doll) doll->IngnoreCollider(&own);
  // The cast drops the fraction: speed 25 with a multiplier of 0.5 gives 12.
  part.Damage(static_cast<int>(speed * part.partDamageMulti), part.transform().position());
  if (doll) doll->NoVelocity();
}

}  // namespace tumble::projectile
