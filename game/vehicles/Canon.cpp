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

void Canon::startEngine(float amount, Doll* d) {
  if (!d) return;
  seatRider(d);
  DollPart& hip = d->getPart("Hip");
  Vec3 up = hip.transform().rotation() * Vec3{0, 1, 0};
  float shot = shootForce + shootForce * amount * 0.5f;
  if (hip.rigidbody) {
    hip.rigidbody->addForce(up * shot, ForceMode::Impulse);
    tearHolds(*d, *hip.rigidbody, up, shot);
  }
  if (soundAllowed() && shootAudio) shootAudio->play();
}

void Canon::tearHolds(Doll& d, Rigidbody& hip, const Vec3& up, float shot) {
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
  hip.addForce(up * -(strength * step), ForceMode::Impulse);
}

}  // namespace tumble
