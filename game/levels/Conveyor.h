#pragma once
// A belt along the top of a terrain piece: every body that lies on it is pulled along the piece's
// own x axis towards the belt's speed, hard while it is much slower than the belt and not at all
// once it runs as fast, as the grip of a moving belt would. Kinematic bodies (a vehicle or a doll
// before the launch) stay where they are.
#include "engine/core/Behaviour.h"

namespace tumble {

class Conveyor : public Behaviour {
 public:
  /// World units per second along the piece's x axis; negative runs towards -x.
  float speed = 6;
  /// How quickly a body on the belt takes up its speed: the acceleration per unit/s it lags, 1/s.
  static constexpr float kGrip = 10;
  /// The most the belt accelerates a body, units/s².
  static constexpr float kMostPull = 50;

  /// The acceleration along the belt for a body moving `along` units/s in the belt's direction.
  static float pull(float beltSpeed, float along);

  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

 private:
  void carry(const Collision& collision) const;
};

}  // namespace tumble
