#include "game/vehicles/Canon.h"

#include "engine/core/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

void Canon::startEngine(float amount, Doll* d) {
  if (!d) return;
  seatRider(d);
  DollPart& hip = d->getPart("Hip");
  Vec3 up = hip.transform().rotation() * Vec3{0, 1, 0};
  if (hip.rigidbody) hip.rigidbody->addForce(up * (shootForce + shootForce * amount * 0.5f), ForceMode::Impulse);
  if (soundAllowed() && shootAudio) shootAudio->play();
}

}  // namespace tumble
