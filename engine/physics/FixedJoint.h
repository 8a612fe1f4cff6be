#pragma once
#include "engine/physics/Joint.h"

namespace tumble {

/// Holds its body to the connected body (or the world) in the pose they have when it takes hold.
class FixedJoint : public Joint {
 public:
  FixedJoint() : Joint(JointDef{}) {}
  explicit FixedJoint(const JointDef& def) : Joint(def) {}

 protected:
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) override;
  bool holdsFast() const override { return true; }
};

}  // namespace tumble
