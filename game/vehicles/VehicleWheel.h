#pragma once
// A driven wheel: a vehicle part on a hinge whose motor turns it at the launch.
#include "engine/core/Ref.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

class HingeJoint;

class VehicleWheel : public VehiclePart {
 public:
  /// The wheel's own hinge, taken on creation; it carries the motor.
  Ref<HingeJoint> wheelHingeJoint;

  /// Motor target `targetVelocity` × amount (degrees per second), torque `force` × amount, free
  /// spin, switched on. At power 0 the wheel spins freely.
  void startWheel(float targetVelocity, float force, float amount);
  /// Switches the motor off, if the hinge is still there.
  void stopWheel();

 protected:
  void awake() override;
};

}  // namespace tumble
