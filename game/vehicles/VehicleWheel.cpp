/*
 * Drives a wheel through its hinge's motor. The hinge is looked up in awake, and until it is found
 * starting and stopping do nothing; stopping leaves the motor's settings in place.
 */
#include "game/vehicles/VehicleWheel.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"

namespace tumble {

void VehicleWheel::awake() { wheelHingeJoint = getComponent<HingeJoint>(); }

void VehicleWheel::startWheel(float targetVelocity, float force, float amount) {
  if (!wheelHingeJoint) return;
  JointMotor m;
  m.targetVelocity = targetVelocity * amount;
  m.force = force * amount;
  m.freeSpin = true;
  wheelHingeJoint->setMotor(m);
  wheelHingeJoint->setUseMotor(true);
}

void VehicleWheel::stopWheel() {
  if (wheelHingeJoint) wheelHingeJoint->setUseMotor(false);
}

}  // namespace tumble
