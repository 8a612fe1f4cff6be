#pragma once
// An object that leaps off the ground: every touch of the level's ground throws it away from the
// point of contact with the same impulse, whatever it came in with.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Rigidbody;

class Bouncy : public Behaviour {
 public:
  /// Impulse of each leap.
  float force = 20;
  Ref<Rigidbody> rigidbody;

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void awake() override;
};

}  // namespace tumble
