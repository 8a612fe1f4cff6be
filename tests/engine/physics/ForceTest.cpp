/*
 * Checks how pushes, drag, gravity and fast motion change a body's velocity and position, against
 * values worked out by hand. Most tests start from a weightless box with no angular drag, so that
 * nothing but the effect under test moves it. Impulses and velocity changes can be read back at
 * once, while clamping, drag and gravity need steps to run first. Loops that reuse the same spot
 * destroy their objects and run one more step before the next case.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace tumble::test {
namespace {

struct ForceTest : PhysicsTest {
  /// A weightless 2-unit box floating at the origin.
  SceneObject& floating(const Vec3& pos = {}, BodyDef def = {}) {
    // These three overwrite whatever the caller passed; other settings, such as drag, go through
    // unchanged.
    def.mass = 2;
    def.useGravity = false;
    def.angularDrag = 0;
    return box("Floating", pos, {1, 1, 1}, def);
  }
};

TEST_F(ForceTest, ForceModesChangeVelocityByMassAndTime) {
  const float dt = 1.0f / 60;
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step from a push of 10 on a 2-unit mass
  };
  // With dt = 1/60 the four cases expect about 0.083, 0.167, 5 and 10. Force and Impulse are
  // divided by the mass, Force and Acceleration are multiplied by the step.
  for (Case c : {Case{ForceMode::Force, 10 / 2.0f * dt},
                 {ForceMode::Acceleration, 10 * dt},
                 {ForceMode::Impulse, 10 / 2.0f},
                 {ForceMode::VelocityChange, 10}}) {
    SceneObject& o = floating();
    body(o).addForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(body(o).velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
    steps(1);
    EXPECT_NEAR(body(o).velocity().x, c.expected, 1e-4f) << "a force acts for one step only";
    destroy(o);
    // Destruction takes effect at the end of a frame, so one must pass before the next box is put
    // in the same place.
    steps(1);
  }
}

TEST_F(ForceTest, ForceAtAPointAlsoTurnsAndTorqueTurns) {
  SceneObject& o = floating();
  body(o).addForceAtPosition({0, 1, 0}, {0.5f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body(o).velocity().y, 0.5f, 1e-4f);
  // A 1-unit cube of mass 2 has inertia 2/6 about z: an impulse of 0.5 at arm 0.5 turns it at 1.5.
  EXPECT_NEAR(body(o).angularVelocity().z, 1.5f, 0.1f);
  SceneObject& t = floating({5, 0, 0});
  // An angular impulse of 2 on the inertia of 1/3 gives 6. The velocity change after it ignores
  // inertia and simply adds 1.
  body(t).addTorque({0, 0, 2}, ForceMode::Impulse);
  EXPECT_NEAR(body(t).angularVelocity().z, 6.0f, 0.3f);
  body(t).addTorque({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(body(t).angularVelocity().z, 7.0f, 0.3f);
}

TEST_F(ForceTest, ExplosionFallsOffLinearlyToNothingAtItsRadius) {
  struct Case {
    float x;
    float expected;  // velocity away from the blast: impulse 100 × (1 − d/4) on mass 2
  };
  // At d = 1 this is 100 × 0.75 / 2 = 37.5, and at x = -3 it is 12.5 the other way. The case at 6
  // lies outside the radius, where the bare formula would turn negative and pull the body in.
  for (Case c : {Case{1, 37.5f}, {2, 25}, {-3, -12.5f}, {4, 0}, {6, 0}}) {
    SceneObject& o = floating({c.x, 0, 0});
    body(o).addExplosionForce(100, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(body(o).velocity().x, c.expected, 1e-3f) << "at " << c.x;
    EXPECT_NEAR(body(o).velocity().y, 0.0f, 1e-4f);
    destroy(o);
    steps(1);
  }
  SceneObject& lifted = floating({2, 0, 0});
  // The blast is level with the box, so without the modifier of 2 there would be no vertical push
  // at all.
  body(lifted).addExplosionForce(100, {0, 0, 0}, 4, 2, ForceMode::Impulse);
  EXPECT_GT(body(lifted).velocity().y, 0.0f) << "the upwards modifier tips the push up";
}

TEST_F(ForceTest, AngularVelocityIsClampedToItsMaximumAfterEachStep) {
  SceneObject& o = floating();
  EXPECT_EQ(body(o).maxAngularVelocity(), 7.0f);
  body(o).addTorque({0, 0, 100}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(body(o).angularVelocity().length(), 7.0f, 1e-3f);
  // The 100 added next is far above both limits, so the reading of 20 can only come from the new
  // maximum.
  body(o).setMaxAngularVelocity(20);
  body(o).addTorque({0, 0, 100}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(body(o).angularVelocity().length(), 20.0f, 1e-3f);
}

TEST_F(ForceTest, DragSlowsABodyByItsRatePerStepWhateverTheStep) {
  for (double step : {1 / 60.0, 1 / 120.0}) {
    engine.time().fixedDeltaTime = step;
    BodyDef def;
    def.drag = 1;
    SceneObject& o = floating({}, def);
    body(o).setVelocity({10, 0, 0});
    seconds(1);
    // Rounds to the nearest whole number of steps, as 1 / step may come out just below it. The
    // results are about 3.709 after 60 steps and 3.694 after 120, further apart than the tolerance
    // of 0.01.
    int n = static_cast<int>(1 / step + 0.5);
    EXPECT_NEAR(body(o).velocity().x, 10 * std::pow(1 / (1 + step), n), 0.01f) << "step " << step;
    destroy(o);
    steps(1);
  }
}

TEST_F(ForceTest, GravityFollowsTheSettingAndCanBeSwitchedOffPerBody) {
  SceneObject& falls = box("Falls", {0, 0, 0});
  SceneObject& floats = box("Floats", {5, 0, 0});
  body(floats).setUseGravity(false);
  seconds(1);
  EXPECT_NEAR(body(falls).velocity().y, -9.81f, 0.01f);
  EXPECT_EQ(body(floats).velocity().y, 0.0f);
  // The speed already gained stays: -9.81 from the first second and -20 from the next make -29.81.
  world().setGravity({0, -20, 0});
  seconds(1);
  EXPECT_NEAR(body(falls).velocity().y, -29.81f, 0.02f);
  body(floats).setUseGravity(true);
  seconds(1);
  EXPECT_NEAR(body(floats).velocity().y, -20.0f, 0.02f);
}

TEST_F(ForceTest, ContinuousCollisionStopsAFastSmallBodyAtAThinWall) {
  for (CollisionDetection mode : {CollisionDetection::Discrete, CollisionDetection::Continuous}) {
    SceneObject& w = wall("Wall", {5, 0, 0}, {0.2f, 4, 4});
    BodyDef def;
    def.useGravity = false;
    def.collisionDetection = mode;
    SceneObject& bullet = box("Bullet", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, def);
    // At 200 units per second the bullet moves 3.33 per step, its centre going from 3.33 to 6.67.
    // It overlaps the wall only between 4.75 and 5.25, so no step ends in contact.
    body(bullet).setVelocity({200, 0, 0});
    seconds(0.5);
    if (mode == CollisionDetection::Continuous)
      EXPECT_LT(bullet.transform().position().x, 5.0f) << "stopped at the wall";
    else
      EXPECT_GT(bullet.transform().position().x, 5.0f) << "without the sweep it tunnels (the test would show nothing)";
    destroy(w);
    destroy(bullet);
    steps(1);
  }
}

TEST_F(ForceTest, ContinuousCollisionPassesAWallItIgnores) {
  SceneObject& w = wall("Wall", {5, 0, 0}, {0.2f, 4, 4});
  BodyDef def;
  def.useGravity = false;
  def.collisionDetection = CollisionDetection::Continuous;
  SceneObject& bullet = box("Bullet", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, def);
  // The sweep must respect ignored pairs just as ordinary contacts do. Unhindered, the bullet
  // covers 100 units in half a second, well past the 50 asked for.
  Physics::ignoreCollision(*bullet.getComponent<BoxCollider>(), *w.getComponent<BoxCollider>());
  body(bullet).setVelocity({200, 0, 0});
  seconds(0.5);
  EXPECT_GT(bullet.transform().position().x, 50.0f);
}

}  // namespace
}  // namespace tumble::test
