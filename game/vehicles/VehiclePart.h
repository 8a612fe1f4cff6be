#pragma once
// A rigid part of a vehicle; it counts as ground for the doll's ground search.
#include "engine/core/Ref.h"
#include "game/ragdoll/GroundDetector.h"

namespace tumble {

class Vehicle;

class VehiclePart : public GroundDetector {
 public:
  Ref<Vehicle> vehicle;
  /// True when the part's parent object has no joint: breaking it stops the engine.
  bool corePart = false;
  float minDamageToSound = 70;
};

}  // namespace tumble
