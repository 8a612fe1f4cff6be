// What a joint reports carrying comes from this step's solver alone, never from memory left over
// from earlier calls. The stack is filled with huge numbers before every step, so a reading that
// picks up anything uncleared shows as a huge force (and breaks the joint).
#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace tumble::test {
namespace {

/// Leaves 64 KB of the stack below the caller holding 1e30, where the next calls' frames will lie.
[[gnu::noinline]] void leaveHugeNumbersOnTheStack() {
  volatile float junk[16384];
  for (auto& f : junk) f = 1e30f;
}

struct JointFeedbackTest : PhysicsTest {
  void SetUp() override {
    PhysicsTest::SetUp();
    world().setGravity({0, -10, 0});
  }
  void dirtySteps(int n) {
    for (int i = 0; i < n; ++i) {
      leaveHugeNumbersOnTheStack();
      steps(1);
    }
  }
};

// Parts of a template held kinematic until they are let go, as a vehicle waits for its launch:
// the solver leaves a joint between two kinematic bodies alone, so it carries nothing.
TEST_F(JointFeedbackTest, AJointBetweenKinematicBodiesCarriesNothingAndHolds) {
  for (bool hinge : {false, true}) {
    SCOPED_TRACE(hinge ? "hinge" : "fixed joint");
    BodyDef def;
    def.isKinematic = true;
    SceneObject& frame = box("Frame", {0, 0, 0}, {2, 0.5f, 0.5f}, def);
    SceneObject& wheel = ball("Wheel", {1, -0.5f, 0}, 0.4f, def);
    auto& heard = wheel.addComponent<Listener>();
    JointDef j;
    j.connectedBody = &body(frame);
    j.breakForce = j.breakTorque = 1;
    Ref<Joint> joint;
    if (hinge) {
      HingeDef h;
      static_cast<JointDef&>(h) = j;
      joint = &wheel.addComponent<HingeJoint>(h);
    } else {
      joint = &wheel.addComponent<FixedJoint>(j);
    }
    dirtySteps(5);
    ASSERT_TRUE(joint) << "it broke";
    EXPECT_EQ(heard.count("break"), 0);
    EXPECT_EQ(joint->currentForce(), Vec3{});
    EXPECT_EQ(joint->currentTorque(), Vec3{});
    destroy(frame);
    destroy(wheel);
    steps(1);
  }
}

// Two boxes joined side by side come to rest on the ground and fall asleep; the solver leaves a
// sleeping pair alone, and the joint holds them with nothing to carry.
TEST_F(JointFeedbackTest, AJointOfSleepingBodiesHolds) {
  ground();
  BodyDef def;
  def.constraints = 56;
  SceneObject& left = box("Left", {0, 0.5f, 0}, {1, 1, 1}, def);
  SceneObject& right = box("Right", {1, 0.5f, 0}, {1, 1, 1}, def);
  JointDef j;
  j.connectedBody = &body(left);
  j.breakForce = j.breakTorque = 100;
  Ref<FixedJoint> joint(&right.addComponent<FixedJoint>(j));
  for (int i = 0; i < 300 && !body(right).isSleeping(); ++i) dirtySteps(1);
  ASSERT_TRUE(body(right).isSleeping());
  dirtySteps(5);
  ASSERT_TRUE(joint) << "it broke";
  EXPECT_EQ(joint->currentForce(), Vec3{});
}

}  // namespace
}  // namespace tumble::test
