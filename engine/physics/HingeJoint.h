#pragma once
// A hinge: its body turns about `axis` (local to this object, through the anchor) relative to the
// connected body or the world. Angles are degrees, measured from the pose at creation, positive
// counter-clockwise about the axis (this body relative to the connected one).
#include "engine/physics/Joint.h"

namespace tumble {

struct JointMotor {
  float targetVelocity = 0;  ///< degrees per second
  float force = 0;           ///< largest torque the motor applies
  bool freeSpin = false;     ///< only speeds the hinge up, never brakes it
};

struct JointSpring {
  float spring = 0;          ///< torque per radian away from the target
  float damper = 0;          ///< torque per radian per second
  float targetPosition = 0;  ///< degrees
};

struct JointLimits {
  float min = 0;  ///< degrees
  float max = 0;  ///< degrees
};

struct HingeDef : JointDef {
  Vec3 axis{0, 0, 1};
  bool useMotor = false;
  JointMotor motor;
  bool useSpring = false;
  JointSpring spring;
  bool useLimits = false;
  JointLimits limits;
};

class HingeJoint : public Joint {
 public:
  HingeJoint() : HingeJoint(HingeDef{}) {}
  explicit HingeJoint(const HingeDef& def);

  const Vec3& axis() const { return axis_; }
  void setAxis(const Vec3& localAxis);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on) { useMotor_ = on; }
  const JointMotor& motor() const { return motor_; }
  void setMotor(const JointMotor& m);
  bool useSpring() const { return useSpring_; }
  void setUseSpring(bool on) { useSpring_ = on; }
  const JointSpring& spring() const { return spring_; }
  void setSpring(const JointSpring& s);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  const JointLimits& limits() const { return limits_; }
  void setLimits(const JointLimits& l);

  /// Present angle in degrees, in (-180, 180]; 0 before the joint has taken hold.
  float angle() const;
  /// Angular speed about the axis in degrees per second (this body relative to the other).
  float velocity() const;

 protected:
  btMatrix3x3 frameBasis() const override;
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) override;
  void beforeStep(double dt) override;

 private:
  void applyLimits();
  Vec3 worldAxis() const;
  Vec3 axis_;
  bool useMotor_;
  JointMotor motor_;
  bool useSpring_;
  JointSpring spring_;
  bool useLimits_;
  JointLimits limits_;
  Quat restRelative_;  ///< this body's rotation relative to the other at creation
};

}  // namespace tumble
