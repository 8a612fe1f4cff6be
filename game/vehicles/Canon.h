#pragma once
// A cannon: it stays where it stands (its parts are never made physical, they keep the kinematic
// bodies the template gives them) and shoots the doll out along the hip's own up axis. The doll's
// grip points hold the barrel and carriage like any vehicle's parts; it leaves the barrel, whole,
// when the shot tears those holds.
#include "engine/core/Ref.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

class Canon : public Vehicle {
 public:
  /// Impulse on the hip at power 0 (mass × units/s); power 1 adds half of it again.
  float shootForce = 0;
  Ref<AudioSource> shootAudio;

  void startEngine(float amount, Doll* d) override;

 private:
  /// The shot (an impulse along `up`) against the doll's holds on the cannon: when its force over
  /// one physics step passes their combined break force, every hold gives way at once, each having
  /// held back its break force for that step, and the doll (of `mass`) keeps the rest of the shot.
  /// Weaker shots leave the holds to the physics, which keeps the doll in the barrel.
  void tearHolds(Doll& d, float mass, const Vec3& up, float shot);
};

}  // namespace tumble
