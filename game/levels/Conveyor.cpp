#include "game/levels/Conveyor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

float Conveyor::pull(float beltSpeed, float along) {
  // The belt drives in its own direction only: a body already faster is left to the ground's grip.
  float lag = beltSpeed >= 0 ? beltSpeed - along : along - beltSpeed;
  if (lag <= 0) return 0;
  float a = std::min(lag * kGrip, kMostPull);
  return beltSpeed >= 0 ? a : -a;
}

void Conveyor::carry(const Collision& collision) const {
  Rigidbody* body = collision.rigidbody;
  if (!body || body->isKinematic() || collision.contacts.empty()) return;
  Vec3 up = transform().up();
  // Only what lies on the belt: the normal points from the other body towards this one, so down.
  if (Vec3::dot(collision.contacts[0].normal, up) > -0.5f) return;
  Vec3 along = transform().right();
  float a = pull(speed, Vec3::dot(body->velocity(), along));
  if (a != 0) body->addForce(along * a, ForceMode::Acceleration);
}

void Conveyor::onCollisionEnter(const Collision& collision) { carry(collision); }
void Conveyor::onCollisionStay(const Collision& collision) { carry(collision); }

}  // namespace tumble
