#pragma once
// What a doll can ride and hold on to (a vehicle): the doll takes hold of it with a strength
// factor, starts it at the launch, stops it when it lets go, stands on the ground while it does,
// and is near it while any of its colliders is close. The vehicles implement it, so the doll
// knows nothing of them.
#include "game/core/InstantiateObject.h"

namespace tumble {

class Collider;
class Doll;
class GroundDetector;

class DollRide : public InstantiateObject {
 public:
  /// Factor on the doll's holder-joint strength.
  int holdMultiple = 1;

  /// The launch with power `amount` in [0, 1], right after the doll took hold.
  virtual void startEngine(float amount, Doll* d) = 0;
  /// Stops what drives the ride (the doll has let go).
  virtual void stopEngine() = 0;
  /// Where a ground search over the ride starts, or null for a ride without parts.
  virtual GroundDetector* groundRoot() const = 0;
  /// Whether `c` belongs to a ride's part.
  virtual bool carries(const Collider& c) const = 0;
};

}  // namespace tumble
