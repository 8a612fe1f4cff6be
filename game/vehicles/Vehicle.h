#pragma once
// A vehicle the doll rides: rigid parts on breakable joints with driven wheels. The launchers
// (cannon, ball, UFO, firework missile) replace `startEngine`.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/InstantiateObject.h"

namespace tumble {

class Doll;
class VehiclePart;

class Vehicle : public InstantiateObject {
 public:
  std::vector<Ref<VehiclePart>> parts;
  float breakForce = 1e10f;
  float breakTorque = 1e10f;
  /// Wheel motor speed in degrees per second and motor force, at full power.
  float targetVelocity = 0;
  float force = 0;
  /// Name of the doll's pose set for this vehicle.
  std::string prefix;
  int totalBreaks = 0;
  int holdMultiple = 1;
  bool running = false;
  float timeRun = 0;
  bool allowSound = true;

  /// The launch with power `amount` in [0, 1].
  virtual void startEngine(float amount, Doll* d);
  /// Stops the wheel motors and the engine sound.
  virtual void stopEngine();
};

}  // namespace tumble
