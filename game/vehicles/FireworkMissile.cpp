#include "game/vehicles/FireworkMissile.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/levels/Explosive.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

void FireworkMissile::startEngine(float amount, Doll* d) {
  seatRider(d);
  makePartsPhysical();
  // A burn still running from an earlier launch would otherwise push alongside the new one.
  stopAllRoutines();
  startRoutine(coroLaunch(amount));
  showExhaust();
}

void FireworkMissile::showExhaust() {
  GameParticlesManager* fx = GameParticlesManager::instance();
  if (!fx || !startpush || !endpush || launchDuration <= 0) return;
  // The exhaust throws its flame down its own -y: turned to point from the nose past the tail.
  Vec3 back = endpush->transform().position() - startpush->transform().position();
  // The +90 makes up for the flame's own -y: with the tail straight below the nose, `back` is (0,
  // -1), atan2 gives -90 and the flame is not turned.
  float angle = std::atan2(back.y, back.x) * kRad2Deg + 90;
  fx->showParticle(kExhaust, endpush->transform().position(), {0, 0, angle}, &endpush->transform(), launchDuration);
}

Routine FireworkMissile::coroLaunch(float amount) {
  float elapsed = 0;
  while (elapsed < launchDuration) {
    VehiclePart* push = PartToPush();
    Rigidbody* body = push ? push->getComponent<Rigidbody>() : nullptr;
    if (body && startpush && endpush) {
      Vec3 along = startpush->transform().position() - endpush->transform().position();
      body->addForce(along * (launchForce * amount * Time::timeScale()), ForceMode::Force);
    }
    elapsed += Time::fixedDeltaTime();
    co_await nextFixedStep();
  }
  if (explo && !explo->isDestroyRequested()) explo->BlowUp();
  // The fuse that sizzled from the start has burnt down with the warhead.
  if (engineAudio) engineAudio->stop();
}

}  // namespace tumble
