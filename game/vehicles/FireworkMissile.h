#pragma once
// A firework missile: at the launch it burns for `launchDuration` seconds, thrusting along its own
// axis in proportion to the power, then its warhead goes off, at any power. The doll letting go
// does not stop the burn.
#include "engine/core/Ref.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

class Explosive;
class SceneObject;

class FireworkMissile : public Vehicle {
 public:
  /// Seconds of game time the burn lasts.
  float launchDuration = 0;
  /// Thrust per unit of the distance between the thrust points, at full power (force units).
  float launchForce = 0;
  /// The thrust points along the missile: it pushes from `endpush` towards `startpush`.
  Ref<SceneObject> startpush, endpush;
  /// The warhead.
  Ref<Explosive> explo;

  void startEngine(float amount, Doll* d) override;
  /// The burn, once per physics step; its first step runs inside `startEngine`.
  Routine coroLaunch(float amount);

 private:
  /// The flame and smoke at the tail for as long as the burn lasts.
  static constexpr const char* kExhaust = "MissileFlame";
  void showExhaust();
};

}  // namespace tumble
