/*
 * Runs hinge and fixed joints in a small physics world and compares angles, speeds and loads with
 * values worked out by hand. Gravity is set to 10, so a mass of 2 weighs 20. A test typically
 * builds its bodies, adds the joint as a component, runs fixed steps and only then reads the
 * joint, since loads come out of the solver. Breaks are heard through a Listener on the joint's
 * own object, and a Ref to a broken joint reads as null. Loops that build several setups destroy
 * the old bodies and step once before the next round.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace tumble::test {
namespace {

// The base SetUp runs before world() is touched. Gravity is set here for every test, and bodies
// that must not feel it switch it off in their BodyDef.
struct JointTest : PhysicsTest {
  void SetUp() override {
    PhysicsTest::SetUp();
    world().setGravity({0, -10, 0});
  }
  /// A weightless wheel on a hinge to the world at its centre.
  HingeJoint& wheel(SceneObject*& out, HingeDef def = {}, float startDegrees = 0) {
    // With neither gravity nor drag, nothing but the joint and the test changes the wheel's spin.
    // The cap of 50 radians a second leaves room for the 20 the motor test sets.
    BodyDef b;
    b.useGravity = false;
    b.angularDrag = 0;
    b.maxAngularVelocity = 50;
    b.constraints = 56;
    SceneObject& o = ball("Wheel", {0, 0, 0}, 0.5f, b);
    // The turn comes before the joint is added, because the hinge counts its angle from the pose
    // it is created in.
    o.transform().setRotation(Quat::fromZ(startDegrees));
    out = &o;
    return o.addComponent<HingeJoint>(def);
  }
};

TEST_F(JointTest, HingeMotorSpinsAWheelUpToSpeedInDegreesPerSecond) {
  HingeDef def;
  def.useMotor = true;
  // Speed in degrees per second, the motor's strength, and whether it spins freely. 360 degrees a
  // second is one turn, or 2 pi radians, which the body's own velocity must show.
  def.motor = {360, 50, false};
  SceneObject* w;
  HingeJoint& hinge = wheel(w, def);
  seconds(1);
  EXPECT_NEAR(hinge.velocity(), 360.0f, 5.0f);
  EXPECT_NEAR(body(*w).angularVelocity().z, 2 * kPi, 0.1f) << "counter-clockwise about +z";
  // Without free spin the motor holds the wheel to its speed; with it, it never brakes.
  body(*w).setAngularVelocity({0, 0, 20});
  seconds(0.5);
  EXPECT_NEAR(hinge.velocity(), 360.0f, 5.0f);
  // 20 radians a second is about 1146 degrees a second, far above the target of 360. With free
  // spin on, the wheel must keep that speed.
  hinge.setMotor({360, 50, true});
  body(*w).setAngularVelocity({0, 0, 20});
  seconds(0.5);
  EXPECT_NEAR(hinge.velocity(), 20 * kRad2Deg, 5.0f);
  hinge.setMotor({-180, 50, true});
  body(*w).setAngularVelocity({});
  seconds(1);
  EXPECT_NEAR(hinge.velocity(), -180.0f, 5.0f) << "free spin still speeds it up, either way";
}

TEST_F(JointTest, HingeAngleReadsDegreesFromThePoseAtCreation) {
  SceneObject* w;
  HingeJoint& hinge = wheel(w, {}, 30);
  steps(1);
  EXPECT_NEAR(hinge.angle(), 0.0f, 0.01f);
  // 1 radian a second for half a second gives 0.5 radians, about 28.6 degrees. A whole second back
  // at the same speed ends at -0.5 radians.
  body(*w).setAngularVelocity({0, 0, 1});
  seconds(0.5);
  EXPECT_NEAR(hinge.angle(), 0.5f * kRad2Deg, 0.5f);
  body(*w).setAngularVelocity({0, 0, -1});
  seconds(1);
  EXPECT_NEAR(hinge.angle(), -0.5f * kRad2Deg, 0.5f);
}

TEST_F(JointTest, TheRestPoseIsThePoseTheJointWasMadeInNotALaterOne) {
  // Both bodies are kinematic, so the solver can't pull the limb back and the angle read is
  // exactly the pose that was set.
  BodyDef kin;
  kin.isKinematic = true;
  SceneObject& upper = box("Upper", {0, 1, 0}, {0.2f, 1, 0.2f}, kin);
  SceneObject& lower = box("Lower", {0, 0, 0}, {0.2f, 1, 0.2f}, kin);
  HingeDef def;
  def.connectedBody = &body(upper);
  // The pivot is the top end of the lower box, at (0, 0.5) in the world. The pose set below turns
  // the box 40 degrees about that point: its centre goes to about (0.32, 0.12) and the pivot stays
  // put. Were the rest pose taken at the first step, the angle would read 0.
  def.anchor = {0, 0.5f, 0};
  auto& hinge = lower.addComponent<HingeJoint>(def);
  // A pose animation bends the limb before the first physics step.
  lower.transform().setPositionAndRotation({0.5f * std::sin(40 * kDeg2Rad), 0.5f - 0.5f * std::cos(40 * kDeg2Rad), 0},
                                           Quat::fromZ(40));
  steps(1);
  EXPECT_NEAR(hinge.angle(), 40.0f, 0.1f);
}

TEST_F(JointTest, HingeSpringPullsTowardsItsTargetAngle) {
  for (float target : {45.0f, -30.0f}) {
    HingeDef def;
    def.useSpring = true;
    def.spring = {20, 2, target};
    SceneObject* w;
    HingeJoint& hinge = wheel(w, def);
    seconds(0.1);
    // The product is positive only if angle and target have the same sign, so one check serves
    // both 45 and -30.
    EXPECT_GT(hinge.angle() * target, 0.0f) << "moving towards " << target;
    seconds(4);
    EXPECT_NEAR(hinge.angle(), target, 1.0f);
    EXPECT_NEAR(hinge.velocity(), 0.0f, 2.0f);
    destroy(*w);
    steps(1);
  }
}

TEST_F(JointTest, StiffSpringStaysStable) {
  HingeDef def;
  def.useSpring = true;
  // Very stiff and with no damping: stepped naively, such a spring overshoots further each time
  // and blows up. It must be at its target after two seconds.
  def.spring = {1e6f, 0, 90};
  SceneObject* w;
  HingeJoint& hinge = wheel(w, def);
  seconds(2);
  EXPECT_NEAR(hinge.angle(), 90.0f, 1.0f);
}

TEST_F(JointTest, HingeLimitsHold) {
  HingeDef def;
  def.useLimits = true;
  def.limits = {0, 45};
  SceneObject* w;
  HingeJoint& hinge = wheel(w, def);
  body(*w).setAngularVelocity({0, 0, 5});
  // The extreme is kept over all the steps, since an overshoot at the moment of impact would be
  // gone from the final angle. The torque is added anew before every step to keep the wheel
  // pressed on the limit.
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    body(*w).addTorque({0, 0, 5});
    steps(1);
    highest = std::max(highest, hinge.angle());
  }
  EXPECT_LT(highest, 50.0f) << "a limit gives a little when hit at speed, no more";
  EXPECT_GT(hinge.angle(), 40.0f);
  body(*w).setAngularVelocity({0, 0, -5});
  // Starts above any angle within the limits, so the first reading replaces it.
  float lowest = 90;
  for (int i = 0; i < 60; ++i) {
    body(*w).addTorque({0, 0, -5});
    steps(1);
    lowest = std::min(lowest, hinge.angle());
  }
  EXPECT_GT(lowest, -5.0f);
  EXPECT_NEAR(hinge.angle(), 0.0f, 2.0f) << "held at the lower limit";
}

// A 2-unit mass hangs 1 unit below a hinge to the world: the hinge carries 20 whatever the step.
TEST_F(JointTest, BreakForceIsAForceAtEveryStepAndBreaksOnlyAboveIt) {
  struct Case {
    double step;
    float breakForce;
    bool breaks;
  };
  for (Case c : {Case{1 / 60.0, 21, false}, {1 / 60.0, 19, true}, {1 / 120.0, 21, false}, {1 / 120.0, 19, true}}) {
    // The solver works in impulses: a load of 20 is 0.333 a step at 1/60 and 0.167 at 1/120. Only
    // after dividing by the step do limits of 19 and 21 mean the same at both.
    engine.time().fixedDeltaTime = c.step;
    BodyDef def;
    def.mass = 2;
    def.constraints = 56;
    SceneObject& o = box("Weight", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, def);
    auto& heard = o.addComponent<Listener>();
    HingeDef h;
    h.anchor = {0, 1, 0};
    // One that is to break is given its limit once the force it carries has been read, so that
    // is measured in every case.
    h.breakForce = c.breaks ? kUnbreakable : c.breakForce;
    // Held by Ref because the joint may be gone after the break; a plain reference would dangle.
    Ref<HingeJoint> hinge(&o.addComponent<HingeJoint>(h));
    steps(3);
    ASSERT_TRUE(hinge);
    EXPECT_NEAR(hinge->currentForce().length(), 20.0f, 0.5f) << "step " << c.step;
    hinge->setBreakForce(c.breakForce);
    seconds(1);
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", break force " << c.breakForce);
    if (c.breaks) {
      EXPECT_FALSE(hinge) << "the broken joint reads none";
      EXPECT_EQ(o.getComponent<HingeJoint>(), nullptr);
      ASSERT_EQ(heard.count("break"), 1) << "told once";
      EXPECT_NEAR(heard.first("break")->force, 20.0f, 1.0f);
      // One second of free fall at 10 is about 5 units, so -1 is passed with plenty to spare.
      EXPECT_LT(o.transform().position().y, -1.0f) << "and it falls";
    } else {
      EXPECT_TRUE(hinge);
      EXPECT_EQ(heard.count("break"), 0);
      EXPECT_NEAR(o.transform().position().y, 0.0f, 0.01f);
    }
    destroy(o);
    steps(1);
  }
}

// A 1-unit beam held at one end, its centre 1 unit out: the joint carries a torque of 10.
// A body held fast to the world by a joint that can't break (an arrow stuck in a wall) sleeps a
// quarter of a second after it stopped, not after two; one that may break keeps feeling its load;
// a body that strikes the sleeper wakes it.
TEST_F(JointTest, ABodyHeldFastToTheWorldForGoodSleepsSoonAfterItStops) {
  struct Case {
    const char* name;
    float breakForce;
    bool asleepSoon;
  };
  // 1e6 is far above the peg's weight, so that joint never gives way here; what counts is that it
  // could.
  for (const Case& c : {Case{"unbreakable", kUnbreakable, true}, Case{"breakable", 1e6f, false}}) {
    SCOPED_TRACE(c.name);
    BodyDef def;
    def.constraints = 56;
    SceneObject& peg = box("Peg", {0, 2, 0}, {1, 0.2f, 0.2f}, def);
    JointDef j;
    j.breakForce = c.breakForce;
    Ref<FixedJoint> joint(&peg.addComponent<FixedJoint>(j));
    steps(5);
    EXPECT_FALSE(body(peg).isSleeping()) << "not at once: its load is read for a moment";
    seconds(0.5);
    EXPECT_EQ(body(peg).isSleeping(), c.asleepSoon);
    if (!c.asleepSoon) {
      EXPECT_GT(joint->currentForce().length(), 1.0f) << "it carries its weight";
    }
    // Dropped from 1 unit above the peg's centre, the stone lands in under half a second, within
    // the 60 steps below.
    SceneObject& stone = ball("Stone", {0, 3, 0}, 0.3f);
    bool woke = false;
    // Once true, woke stays true, as the peg may doze off again before the loop ends. The
    // breakable peg is awake from the start and passes at the first look.
    for (int i = 0; i < 60; ++i, steps(1)) woke = woke || !body(peg).isSleeping();
    EXPECT_TRUE(woke) << "struck, it wakes";
    destroy(stone);
    destroy(peg);
    steps(1);
  }
}

TEST_F(JointTest, BreakTorqueOfAFixedJointToTheWorld) {
  // The weight of 10 acts 1 unit from the held end, a torque of 10: a limit of 12 holds and one of
  // 8 breaks.
  for (float breakTorque : {12.0f, 8.0f}) {
    BodyDef def;
    def.constraints = 56;
    SceneObject& beam = box("Beam", {1, 0, 0}, {2, 0.2f, 0.2f}, def);
    auto& heard = beam.addComponent<Listener>();
    JointDef j;
    j.anchor = {-1, 0, 0};
    // One that is to break is given its limit once what it carries has been read.
    j.breakTorque = breakTorque < 10 ? kUnbreakable : breakTorque;
    Ref<FixedJoint> joint(&beam.addComponent<FixedJoint>(j));
    steps(3);
    ASSERT_TRUE(joint);
    EXPECT_NEAR(joint->currentTorque().length(), 10.0f, 0.5f);
    EXPECT_NEAR(joint->currentForce().length(), 10.0f, 0.5f);
    joint->setBreakTorque(breakTorque);
    seconds(1);
    if (breakTorque < 10) {
      EXPECT_FALSE(joint);
      ASSERT_EQ(heard.count("break"), 1);
      EXPECT_GT(heard.first("break")->force, breakTorque) << "told the torque that broke it";
      EXPECT_LT(heard.first("break")->force, 10.5f);
    } else {
      EXPECT_TRUE(joint);
      EXPECT_NEAR(beam.transform().position().y, 0.0f, 0.02f) << "held level";
    }
    destroy(beam);
    steps(1);
  }
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBodyUntilPulledOff) {
  BodyDef def;
  def.useGravity = false;
  SceneObject& car = box("Car", {0, 0, 0}, {2, 1, 1}, def);
  SceneObject& rider = box("Rider", {0, 1, 0}, {0.5f, 1, 0.5f}, def);
  auto& heard = rider.addComponent<Listener>();
  JointDef j;
  j.connectedBody = &body(car);
  // The rider's lower end, at y 0.5, which is also the top of the car.
  j.anchor = {0, -0.5f, 0};
  j.breakForce = 100;
  rider.addComponent<FixedJoint>(j);
  steps(1);
  // Only the car is pushed, so the joint has to drag the rider along. With equal masses the pair
  // shares the speed, about 2.5, and covers more than 2 units in the second.
  body(car).setVelocity({5, 0, 0});
  seconds(1);
  // The pair turns as one piece (the push was off the pair's centre), the rider where it was on the car.
  Vec3 onCar = car.transform().inverseTransformPoint(rider.transform().position());
  // Measured in the car's own frame, so the turning of the pair doesn't matter: the rider must
  // still be at (0, 1).
  EXPECT_NEAR(onCar.x, 0.0f, 0.02f);
  EXPECT_NEAR(onCar.y, 1.0f, 0.02f);
  EXPECT_NEAR(Quat::angle(car.transform().rotation(), rider.transform().rotation()), 0.0f, 1.0f);
  EXPECT_GT(car.transform().position().x, 2.0f);
  EXPECT_EQ(heard.count("break"), 0);
  Vec3 away = (rider.transform().position() - car.transform().position()).normalized();
  // Of the 400 pushing the rider, the joint passes on about half to bring the equally heavy car
  // along, which is twice its limit of 100. The loop ends at the first break, so the push stops
  // with it.
  for (int i = 0; i < 30 && heard.count("break") == 0; ++i) {
    body(rider).addForce(away * 400);
    steps(1);
  }
  ASSERT_EQ(heard.count("break"), 1);
  EXPECT_GT(heard.first("break")->force, 100.0f);
  seconds(0.5);
  EXPECT_GT(Vec3::distance(rider.transform().position(), car.transform().position()), 1.5f) << "free after the break";
}

TEST_F(JointTest, AJointToADestroyedBodyHoldsNothing) {
  BodyDef def;
  def.useGravity = false;
  SceneObject& anchorBody = box("Anchor", {0, 0, 0}, {1, 1, 1}, def);
  SceneObject& hanging = box("Hanging", {0, -1, 0});
  JointDef j;
  // A joint with no connected body is fixed to the world, so one whose body has gone must not be
  // mistaken for that.
  j.connectedBody = &body(anchorBody);
  auto& joint = hanging.addComponent<FixedJoint>(j);
  steps(2);
  EXPECT_TRUE(joint.isActive());
  destroy(anchorBody);
  // Half a second of free fall is about 1.25 units, from -1 to well below the -1.5 checked.
  steps(30);
  EXPECT_FALSE(joint.isActive());
  EXPECT_LT(hanging.transform().position().y, -1.5f) << "it falls instead of hanging from the world";
}

TEST_F(JointTest, AJointOnAnObjectWithoutABodySaysSoOnceAndHoldsNothing) {
  LogCapture log;
  log::setStderr(false);
  SceneObject& o = SceneObject::create("Loose");
  auto& joint = o.addComponent<HingeJoint>();
  steps(3);
  // Switched back on before the checks, because a failing ASSERT leaves the test at once and would
  // keep stderr quiet for later tests.
  log::setStderr(true);
  EXPECT_FALSE(joint.isActive());
  // Three steps have run, so a message given at each step would show up here as three lines.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Joint on Loose: the object has no Rigidbody"));
}

}  // namespace
}  // namespace tumble::test
