#pragma once
// A cannon: it stays where it stands and shoots the doll out along the hip's own up axis. The doll
// leaves the barrel when its holder joints give way under the shot.
#include "engine/core/Ref.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

class Canon : public Vehicle {
 public:
  /// Impulse on the hip at power 0 (mass × units/s); power 1 adds half of it again.
  float shootForce = 0;
  Ref<AudioSource> shootAudio;

  void startEngine(float amount, Doll* d) override;
};

}  // namespace tumble
