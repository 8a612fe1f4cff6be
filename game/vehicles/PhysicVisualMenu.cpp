/*
 * Stages the menu's showcase in two steps. start() puts the doll and the vehicle on the same spot,
 * silences both and loads the doll's pose for that vehicle; startSimulate(), invoked with a delay
 * of 0.1, then changes the game speed and launches. Each step copes with a null doll or vehicle.
 */
#include "game/vehicles/PhysicVisualMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/fx/GameTimeManager.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/FaceTexture.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

namespace {
const Vec3 kShowcasePlace{-80, -15, 0};
}

void PhysicVisualMenu::start() {
  if (doll) {
    doll->transform().setLocalPosition(kShowcasePlace);
    doll->allowSound = false;
    // The menu's rider wears the player's face too.
    auto face = PhotoFace::current().worn();
    doll->SetFace(face.get(), face ? face->aspect() : 1.0f);
  }
  if (!spawnableVehicleTemplates.empty()) {
    int index = Random::ui().range(0, static_cast<int>(spawnableVehicleTemplates.size()));
    SceneObject* o = Engine::current().templates().instantiateLocal(spawnableVehicleTemplates[index], &transform());
    vehicle = o ? o->getComponent<Vehicle>() : nullptr;
  }
  if (vehicle) {
    vehicle->transform().setLocalPosition(kShowcasePlace);
    vehicle->allowSound = false;
    // Vehicle::awake can start the engine sound while allowSound still has its default of true;
    // clearing the flag does not stop a sound that already plays.
    if (vehicle->engineAudio) vehicle->engineAudio->stop();
    if (doll) doll->loadPose(vehicle->prefix, 0);
  }
  invoke(&PhysicVisualMenu::startSimulate, 0.1f);
}

void PhysicVisualMenu::startSimulate() {
  GameTimeManager::setSpeed(kTimeScale);
  if (doll) doll->StartSimulate(Random::ui().range(0.8f, 1.0f), vehicle.get());
}

}  // namespace tumble
