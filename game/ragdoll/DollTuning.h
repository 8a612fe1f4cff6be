#pragma once
// How one doll takes hits and moves, read from content with it (content/dolls/dolls.json) and
// held by the doll: its bones, joints and grip, its push-off and the strength of its reflexes.
namespace tumble {

struct DollTuning {
  /// Damage above which a hit breaks a bone.
  int partBreakForce = 60;
  /// Break force and torque of every part's hinge.
  int partJointBreakForce = 100000;
  /// Damage at or below which a hit counts for nothing.
  int minDamage = 8;
  /// Impulse of the launch push without a vehicle, at full power.
  float pushForce = 300;
  /// Spring strength of the reflexes.
  float springForce = 400;
  /// Seconds of one beat of the flailing while the doll falls.
  float flyDownPhaseTime = 0.6f;
  /// Break force of each grip joint on a vehicle (times the vehicle's `holdMultiple`).
  float holderBreakForce = 40000;
};

}  // namespace tumble
