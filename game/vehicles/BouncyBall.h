#pragma once
// A bouncy ball the doll clings to: flung forward and up at the launch, it bounces on from there.
#include <string>

#include "game/vehicles/Vehicle.h"

namespace tumble {

class BouncyBall : public Vehicle {
 public:
  /// The ball's own Chinese display name.
  std::string itemNameZH;
  /// Impulse scale at full power: the push is (2, 1, 0) × bounceForce × power.
  float bounceForce = 400;

  void startEngine(float amount, Doll* d) override;

 protected:
  /// The ball has no engine: every frame it only follows the chosen language.
  void update() override;
};

}  // namespace tumble
