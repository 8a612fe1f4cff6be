#include "game/vehicles/Canon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {

float dollMass(const Doll& d) {
  float m = 0;
  for (const auto& p : d.partOrder)
    if (p && p->rigidbody) m += p->rigidbody->mass();
  return m;
}

// The same change of velocity on every part: the doll moves as one body, so its own hinges carry
// no load from the shot.
void pushWhole(Doll& d, const Vec3& impulse, float mass) {
  if (mass <= 0) return;
  for (auto& p : d.partOrder)
    if (p && p->rigidbody) p->rigidbody->addForce(impulse * (1 / mass), ForceMode::VelocityChange);
}

}  // namespace

void Canon::startEngine(float amount, Doll* d) {
  if (!d) return;
  seatRider(d);
  DollPart& hip = d->getPart("Hip");
  Vec3 up = hip.transform().rotation() * Vec3{0, 1, 0};
  float shot = shootForce + shootForce * amount * 0.5f;
  // The shot's impulse goes along the hip's up axis but is shared by the whole doll by mass: given
  // to the hip alone it would pull the hip out of the doll at a speed its joints cannot carry, and
  // the doll would leave the barrel in pieces. Limbs tear on impacts, not at the shot.
  float mass = dollMass(*d);
  pushWhole(*d, up * shot, mass);
  tearHolds(*d, mass, up, shot);
  if (soundAllowed() && shootAudio) shootAudio->play();
}

void Canon::tearHolds(Doll& d, float mass, const Vec3& up, float shot) {
  // The physics settles a joint's break only after the step it carried the load in, and a hold on
  // a body that never moves would stop the doll dead in that step: the tear is decided here, from
  // the shot, before the step.
  float step = Time::fixedDeltaTime();
  float strength = 0;
  for (auto& j : d.holderJoints)
    if (j && !j->isBroken()) strength += j->breakForce();
  if (strength == 0 || shot / step <= strength) return;
  for (auto& j : d.holderJoints) {
    if (!j || j->isBroken()) continue;
    j->setEnabled(false);
    Engine::current().destroy(*j);
  }
  pushWhole(d, up * -(strength * step), mass);
}

}  // namespace tumble
