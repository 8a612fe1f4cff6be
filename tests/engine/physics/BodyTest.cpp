/*
 * Tests how a Rigidbody and its Transform keep each other up to date. A dynamic body writes its
 * pose to the transform after a step, while a transform moved by hand is taken over by the body at
 * the next step. A kinematic body follows its transform or its parent and gains velocity from the
 * move. The helpers box, body and steps come from the fixture; steps counts frames, which match
 * physics steps unless a test changes the fixed step.
 */
#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

namespace tumble::test {
namespace {

using BodyTest = PhysicsTest;
namespace C = RigidbodyConstraints;

TEST_F(BodyTest, PlaneLockedChainOnHingesFallsAndComesToRestInItsPlane) {
  ground();
  BodyDef def;
  def.constraints = C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY;
  // Pins the numeric value of the combined flags, so renumbering the constants shows up here.
  ASSERT_EQ(def.constraints, 56);
  std::vector<SceneObject*> parts;
  for (int i = 0; i < 14; ++i) {
    SceneObject& o = box("Part" + std::to_string(i), {i * 0.6f - 4.0f, 3.0f + 0.2f * i, 0}, {0.5f, 0.25f, 0.25f}, def);
    if (i > 0) {
      HingeDef h;
      h.connectedBody = &body(*parts.back());
      // The parts stand 0.6 apart along x, so 0.3 to the left of the centre is half-way to the
      // previous part, in the gap between the boxes.
      h.anchor = {-0.3f, 0, 0};
      o.addComponent<HingeJoint>(h);
    }
    parts.push_back(&o);
  }
  // A push with an out-of-plane part, which the constraints must swallow.
  body(*parts[7]).addForce({3, 2, 50}, ForceMode::VelocityChange);
  // Only the 5 about z acts on a free axis; the turns about x and y meet frozen ones.
  body(*parts[3]).addTorque({40, 40, 5}, ForceMode::VelocityChange);
  float worstZ = 0;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    for (SceneObject* p : parts) {
      // Taken over all parts and steps, so a brief excursion counts even if the part returns to
      // the plane.
      worstZ = std::max(worstZ, std::fabs(p->transform().position().z));
      Vec3 e = p->transform().eulerAngles();
      // deltaAngle takes the short way round, so an angle of 359.995 counts as 0.005 and not as
      // almost a full turn.
      ASSERT_TRUE(std::fabs(math::deltaAngle(0, e.x)) < 0.01f && std::fabs(math::deltaAngle(0, e.y)) < 0.01f)
          << "part " << p->name() << " turned out of its plane at step " << i;
    }
  }
  EXPECT_LE(worstZ, 1e-4f);
  // Measured after 300 steps, which is 5 s of settling.
  float fastest = 0;
  for (SceneObject* p : parts) {
    fastest = std::max(fastest, body(*p).velocity().length());
    EXPECT_GT(p->transform().position().y, 0.0f) << p->name() << " fell through the ground";
  }
  EXPECT_LT(fastest, 0.5f) << "the chain still moves (jitter or an explosion)";
}

TEST_F(BodyTest, DynamicBodyWritesItsWorldPoseBackAfterEachStepAlsoUnderAParent) {
  SceneObject& holder = SceneObject::create("Holder");
  holder.transform().setPosition({10, 0, 0});
  // The turned parent makes local and world axes differ, so a pose written back as a local one
  // would show as a fall along the wrong axis.
  holder.transform().setLocalRotation(Quat::fromZ(90));
  SceneObject& o = SceneObject::create("Falling", &holder.transform());
  o.transform().setPosition({10, 5, 0});
  o.addComponent<Rigidbody>();
  o.addComponent<BoxCollider>();
  // Thirty steps last 0.5 s. Adding velocity before position in each step gives a fall of about
  // 1.27 against 1.23 from the formula, and the tolerance of 0.05 covers that difference.
  steps(30);
  // Free fall for 0.5 s: y = 5 - g t^2 / 2, in world space whatever the parent.
  EXPECT_NEAR(o.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(o.transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(body(o).position().y, o.transform().position().y, 1e-5f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  SceneObject& o = box("B", {0, 10, 0});
  steps(10);
  Vec3 v = body(o).velocity();
  o.transform().setPosition({5, 20, 0});
  steps(1);
  EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
  // The step first adds gravity to the old velocity and then moves by the result. After ten steps
  // v.y is about -1.64, so the box drops about 0.03 from its new height of 20.
  EXPECT_NEAR(o.transform().position().y, 20.0f + (v.y - 9.81f / 60) / 60, 0.01f);
  EXPECT_LT(body(o).velocity().y, v.y) << "still falling, faster";
}

TEST_F(BodyTest, KinematicToDynamicKeepsThePoseAndStartsAtRest) {
  BodyDef def;
  def.isKinematic = true;
  SceneObject& o = box("K", {1, 2, 0}, {1, 1, 1}, def);
  steps(5);
  o.transform().setPosition({3, 4, 0});
  o.transform().setRotation(Quat::fromZ(30));
  EXPECT_NEAR(body(o).position().x, 1.0f, 1e-5f) << "the body follows at the next step";
  // The switch takes over the waiting transform pose at once. Were it left to the next step, the
  // dynamic body would write its old pose over the transform and the move would be lost.
  body(o).setIsKinematic(false);
  EXPECT_NEAR(body(o).position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(body(o).position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(Quat::angle(body(o).rotation(), Quat::fromZ(30)), 0.0f, 0.1f);
  // The jump from (1, 2) to (3, 4) must not turn into speed.
  EXPECT_EQ(body(o).velocity(), Vec3{});
  steps(1);
  EXPECT_NEAR(o.transform().position().x, 3.0f, 1e-4f);
  EXPECT_LT(o.transform().position().y, 4.0f) << "now it falls";
  // One step of falling is 9.81 / 3600, about 0.003, so a larger drop would mean leftover
  // velocity.
  EXPECT_GT(o.transform().position().y, 3.99f);
}

TEST_F(BodyTest, ReparentingKeepsTheBodyWhereItIs) {
  BodyDef def;
  def.isKinematic = true;
  SceneObject& root = SceneObject::create("Root");
  root.transform().setPosition({-2, 1, 0});
  SceneObject& o = SceneObject::create("Part", &root.transform());
  o.transform().setLocalPosition({1, 1, 0});
  o.addComponent<Rigidbody>(def);
  o.addComponent<BoxCollider>();
  SceneObject& other = SceneObject::create("Other");
  other.transform().setPosition({7, -3, 0});
  other.transform().setRotation(Quat::fromZ(45));
  steps(2);
  // The part stands at (-1, 2) in the world, from (-2, 1) plus (1, 1), and has to stay there under
  // a parent that is both moved and turned.
  o.transform().setParent(&other.transform());
  body(o).setIsKinematic(false);
  // Without gravity, any movement in the next steps can only come from the change of parent.
  body(o).setUseGravity(false);
  steps(3);
  EXPECT_NEAR(o.transform().position().x, -1.0f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body(o).position().x, -1.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicChildrenFollowAMovedKinematicParentAndPushWithTheMove) {
  BodyDef kin;
  kin.isKinematic = true;
  SceneObject& root = box("Root", {0, 0, 0}, {1, 1, 1}, kin);
  SceneObject& child = SceneObject::create("Child", &root.transform());
  child.transform().setLocalPosition({2, 0, 0});
  child.addComponent<Rigidbody>(kin);
  child.addComponent<BoxCollider>();
  steps(1);
  // The child itself is not touched. Its offset (2, 0) turns into (0, 2), and with the root at (0,
  // 3) it ends at (0, 5).
  root.transform().setPosition({0, 3, 0});
  root.transform().setRotation(Quat::fromZ(90));
  steps(1);
  EXPECT_NEAR(body(child).position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body(child).position().y, 5.0f, 1e-4f);
  // The child rose 5 units within one step of 1/60 s, which is 300 units a second.
  EXPECT_NEAR(body(child).velocity().y, 5.0f * 60.0f, 0.5f) << "a kinematic move carries its velocity";
}

TEST_F(BodyTest, KinematicMovePositionMovesDuringTheStepAndUpdatesTheTransform) {
  BodyDef kin;
  kin.isKinematic = true;
  SceneObject& piston = box("Piston", {0, 0.5f, 0}, {1, 1, 1}, kin);
  SceneObject& rider = box("Rider", {0, 1.5f, 0});
  steps(5);
  for (int i = 0; i < 30; ++i) {
    // Adds to the body's present position, which is up to date only because a step runs after each
    // call. Thirty moves of 0.05 lift the piston from 0.5 to 2.0, at 0.05 * 60 = 3 units a second.
    body(piston).movePosition(body(piston).position() + Vec3{0, 0.05f, 0});
    steps(1);
  }
  EXPECT_NEAR(piston.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body(piston).velocity().y, 3.0f, 1e-3f);
  // The rider's centre should be near 3.0: the piston's centre at 2.0 plus half the height of each
  // box.
  EXPECT_GT(rider.transform().position().y, 2.9f) << "the rider is carried up, not passed through";
}

TEST_F(BodyTest, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  engine.time().fixedDeltaTime = 1.0 / 30.0;  // two frames per step
  BodyDef def;
  def.useGravity = false;
  def.interpolation = Interpolation::Interpolate;
  SceneObject& o = box("B", {0, 0, 0}, {1, 1, 1}, def);
  body(o).setVelocity({30, 0, 0});
  steps(2);  // one step: x = 1
  ASSERT_NEAR(body(o).position().x, 1.0f, 1e-4f);
  steps(1);  // half-way to the next step
  EXPECT_NEAR(world().interpolationFraction(), 0.5f, 1e-3f);
  // The shown pose runs one step behind: half-way between x = 0 and x = 1, while the body itself
  // is already at 1. Without interpolation the body's own position is returned.
  EXPECT_NEAR(body(o).interpolatedPosition().x, 0.5f, 1e-3f) << "between the pose before and after the last step";
  body(o).setInterpolation(Interpolation::None);
  EXPECT_NEAR(body(o).interpolatedPosition().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, DisablingLeavesTheWorldAndEnablingComesBack) {
  ground();
  SceneObject& o = box("B", {0, 3, 0});
  steps(2);
  o.setActive(false);
  EXPECT_FALSE(body(o).inWorld());
  float y = o.transform().position().y;
  steps(30);
  // Compared exactly, since an object outside the world should not be written to at all.
  EXPECT_EQ(o.transform().position().y, y) << "out of the world nothing moves it";
  o.setActive(true);
  // Falling 2.5 units takes about 0.7 s, so 2 s leave time to settle. A box of height 1 rests with
  // its centre at 0.5.
  steps(120);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f) << "back in the world it falls onto the ground";
}

}  // namespace
}  // namespace tumble::test
