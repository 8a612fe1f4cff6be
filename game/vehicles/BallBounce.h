#pragma once
// Makes a body spring back from what it strikes: the physics leaves an impact with no rebound, so
// after each new contact the body gets back `bounciness` of the speed it struck with, along the
// contact normal. The bouncy ball's skin.
#include "engine/core/Behaviour.h"

namespace tumble {

class BallBounce : public Behaviour {
 public:
  /// Share of the impact speed returned, 0..1.
  float bounciness = 0.75f;
  /// Impacts slower than this (units/s) do not bounce, so a resting ball settles.
  float minimumSpeed = 2;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace tumble
