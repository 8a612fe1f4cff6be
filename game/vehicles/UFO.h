#pragma once
// A flying saucer: at the launch it lifts off up and forwards with a steady thrust for `flyTime`
// seconds, whatever the power, then coasts. The doll letting go does not stop it.
#include "engine/core/Ref.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

class Rigidbody;

class UFO : public Vehicle {
 public:
  /// Thrust scale: each physics step pushes with (1, 1, 0) × flyForce × the step (force units).
  float flyForce = 0;
  /// Seconds of game time the thrust lasts.
  float flyTime = 0;

  void startEngine(float amount, Doll* d) override;
  /// The thrust, once per physics step; its first step runs inside `startEngine`.
  Routine coroFlyUp(Ref<Rigidbody> pushUp);
};

}  // namespace tumble
