#pragma once
// The world-wide physics settings a game sets from its content.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace tumble {

struct PhysicsSettings {
  /// Units per second squared.
  Vec3 gravity{0, -9.81f, 0};
  LayerMatrix layers;
  /// Constraint solver iterations per step.
  int solverIterations = 10;
  /// Bodies slower than these (units/s, radians/s) for two seconds fall asleep until touched.
  float sleepLinearSpeed = 0.2f;
  float sleepAngularSpeed = 0.2f;
};

}  // namespace tumble
