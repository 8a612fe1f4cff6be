// The launch and the doll's watch over itself during a run.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollReflexes.h"
#include "game/ragdoll/DontGoThroughThings.h"
#include "game/ui/CountLabel.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehiclePart.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

TEST(DollRun, AFlightScoresAHundredThenTwoThenThreeAndStartsAgainAtTheNextTakeOff) {
  DollWorld w(TestLevel::Space);
  Doll& d = w.doll();
  w.launch(0);
  // Just past the third half second, so three scores are in and the fourth is still well off.
  w.seconds(1.6f);
  EXPECT_EQ(w.score().airScore, 100 + 200 + 300);
  EXPECT_FALSE(d.isGrounded);
  EXPECT_NEAR(d.TotalAirTime, 1.6f, 0.05f);
  EXPECT_TRUE(d.scream->isPlaying()) << "the doll screams after its second or third half second";
  // A touch of ground, then a new flight.
  d.hip->touchGround = true;
  // The flag is set by hand, and the doll's own watch needs some frames to carry it over into
  // isGrounded.
  w.seconds(0.2f);
  EXPECT_TRUE(d.isGrounded);
  d.hip->touchGround = false;
  // Holds one complete half second. It earns 100 and not 400, which shows that the landing put the
  // flight's count back to its start.
  w.seconds(0.55f);
  EXPECT_EQ(w.score().airScore, 600 + 100);
}

TEST(DollRun, AStillDollIsCountedOutFiveSecondsAfterTheLaunch) {
  DollWorld w(TestLevel::Space);
  w.launch(0);
  // The 100 is a cap well above the expected time, so a run that fails to end shows up as a wrong
  // time.
  float seconds = w.runToEnd(100);
  EXPECT_EQ(w.gc->State(), GAMESTATE::POSTGAME);
  EXPECT_NEAR(seconds, 5, 0.1f) << "the count starts a second after the launch and runs four";
}

TEST(DollRun, TheNinetySecondLimitEndsARunThatNeverStops) {
  DollWorld w(TestLevel::Space);
  // Without drag the parts keep the speed of the push, so the doll never comes to rest and no
  // count can end the run before the limit.
  for (auto& p : w.doll().partOrder) p->rigidbody->setDrag(0);
  w.launch(1);
  float seconds = w.runToEnd(100);
  EXPECT_EQ(w.gc->State(), GAMESTATE::POSTGAME);
  EXPECT_NEAR(seconds, 90, 0.1f);
  EXPECT_FALSE(w.gc->counting);
}

TEST(DollRun, TheDollEndsTheRunByTheRulesItWasHanded) {
  {
    DollWorld w(TestLevel::Space);
    for (auto& p : w.doll().partOrder) p->rigidbody->setDrag(0);
    // The rules are changed before the launch, so the whole run is played under them.
    w.doll().endRules.timeLimit = 12;
    w.launch(1);
    EXPECT_NEAR(w.runToEnd(100), 12, 0.1f) << "a moving doll, ended by its time limit";
  }
  // The first world ended with the braces above, so the two runs do not share one.
  DollWorld still(TestLevel::Space);
  still.doll().endRules.restAfter = 3;
  still.launch(0);
  EXPECT_NEAR(still.runToEnd(100), 7, 0.1f) << "watched from 3 s on, then counted out in four";
}

TEST(DollRun, TheNinetySecondLimitStopsACountThatRunsAndEndsTheRunOnce) {
  DollWorld w(TestLevel::Space);
  SceneObject& labelObject = SceneObject::create("Count");
  // Hidden first, so that finding it active later proves the count showed it.
  labelObject.setActive(false);
  w.gc->lbCount = &labelObject.addComponent<CountLabel>();
  w.launch(0);
  w.seconds(0.1f);
  // A still doll whose run began 88.5 s ago: its count starts now and would end the run at 92.5 s.
  w.doll().startSimulateTime = Time::time() - 88.5f;
  // After this second the run is 89.5 s old: the count has about three seconds left, the limit
  // half a second.
  w.seconds(1);
  ASSERT_TRUE(w.gc->counting);
  ASSERT_TRUE(labelObject.activeSelf());
  // Taken while the run is still going, so the difference at the end is the number of times it was
  // ended.
  int runsBefore = GameFlowData::instance()->simulateCount;
  float seconds = w.runToEnd(5);
  EXPECT_EQ(w.gc->State(), GAMESTATE::POSTGAME);
  EXPECT_NEAR(seconds, 0.5f, 0.05f) << "the limit ends the run, not the count";
  EXPECT_FALSE(w.gc->counting) << "the running count is stopped first";
  EXPECT_FALSE(labelObject.activeSelf());
  // Goes well past the 92.5 s at which the stopped count would have fired.
  w.seconds(5);
  EXPECT_EQ(GameFlowData::instance()->simulateCount, runsBefore + 1) << "the stopped count ends nothing later";
  EXPECT_EQ(w.gc->State(), GAMESTATE::POSTGAME);
}

// Near the ground is where the head will be in half a second: a Ground within 3.2 of that point,
// and not of the head as it is, makes a fast doll brace and a slow one go limp.
TEST(DollRun, TheReflexLooksForGroundWhereTheHeadWillBeInHalfASecond) {
  struct Case {
    const char* what;
    float headToGround;  ///< from the head to the near face of the ground block, along x
    Vec3 velocity;
    bool isGround;
    DOLL_SIMULATE_STATE expected;
  };
  // The distance that matters is the gap less half the speed. At 7 ahead, speed 10 leaves 2,
  // inside 3.2, while speed 5 leaves 4.5, outside it. At 5 ahead, speed 5 leaves 2.5, in reach but
  // too slow to brace. Moving away at 10 widens 7 to 12. In no case is the head within 3.2 at the
  // start, so a look from where it is now would find nothing.
  const Case cases[] = {
      {"fast towards ground 7 ahead: there in half a second", 7, {10, 0, 0}, true, DOLL_SIMULATE_STATE::GROUND_DEFEND},
      {"slow towards ground 5 ahead", 5, {5, 0, 0}, true, DOLL_SIMULATE_STATE::RELAX},
      {"fast away from the same ground", 7, {-10, 0, 0}, true, DOLL_SIMULATE_STATE::FLY_DOWN},
      {"slow towards ground 7 ahead: still out of reach", 7, {5, 0, 0}, true, DOLL_SIMULATE_STATE::FLY_DOWN},
      {"fast towards a block that is no ground", 7, {10, 0, 0}, false, DOLL_SIMULATE_STATE::FLY_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DollWorld w(TestLevel::Space);
    w.launch(0);
    w.seconds(0.2f);
    Doll& d = w.doll();
    ASSERT_EQ(d.state, DOLL_SIMULATE_STATE::FLY_DOWN) << "a doll afloat and still flails on the way down";
    Vec3 head = w.part("Head").transform().position();
    SceneObject& block = SceneObject::create("Block");
    // The block is 1 wide, so its centre goes half a unit beyond the wanted gap: for 7 it sits at
    // 7.5 and its near face at 7.
    block.transform().setPosition(head + Vec3{c.headToGround + 0.5f, 0, 0});
    block.addComponent<BoxCollider>(Vec3{1, 1, 4});
    if (c.isGround) block.addComponent<Ground>();
    // Each part gets the same velocity, so the doll moves as one and its joints do not pull the
    // head off course.
    for (auto& p : d.partOrder) p->rigidbody->setVelocity(c.velocity);
    // A single frame, so that the state is read while the gap is still close to the one set up.
    w.engine.runFrames(1);
    EXPECT_EQ(d.state, c.expected);
  }
}

TEST(DollRun, AHardGroundImpactThrowsDustAndASoftOneDoesNot) {
  DollWorld w(TestLevel::Ground);
  auto dustAfterDrop = [&](float speed) {
    // Clears what an earlier drop left, so the count belongs to this drop alone.
    w.particles->ResetParticles();
    SceneObject& rock = SceneObject::create("Rock");
    rock.transform().setPosition({80, 3, 0});
    BodyDef bd;
    bd.constraints = 56;
    Rigidbody& rb = rock.addComponent<Rigidbody>(bd);
    rock.addComponent<SphereCollider>(0.5f);
    w.engine.runFrames(1);
    rb.setVelocity({0, -speed, 0});
    w.seconds(0.5f);
    int dust = 0;
    // The list can hold null entries, so each is tested before its name is read.
    for (auto& p : w.particles->instantiatedPaticles) dust += p && p->name() == "DustParticle";
    destroy(rock);
    // Gives the destroyed rock a frame to go before the next drop starts from the same place.
    w.engine.runFrames(1);
    return dust;
  };
  EXPECT_EQ(dustAfterDrop(10), 0);
  EXPECT_GE(dustAfterDrop(80), 1);
}

TEST(DollRun, ThePushAtPowerZeroMovesNothingAndStillHidesTheMarker) {
  DollWorld w(TestLevel::Space);
  Doll& d = w.doll();
  // Must hold beforehand, or the marker being hidden below would say nothing about the launch.
  ASSERT_TRUE(d.pushStart->activeSelf());
  // No frame runs after this call, so the checks see exactly what the launch itself did.
  d.StartSimulate(0, nullptr);
  EXPECT_FALSE(d.pushStart->activeSelf());
  for (auto& p : d.partOrder) {
    EXPECT_FALSE(p->rigidbody->isKinematic());
    EXPECT_EQ(p->rigidbody->velocity().length(), 0) << p->object().name();
    EXPECT_EQ(&p->transform().parent()->object(), &d.object()) << "the hierarchy flattens at the launch";
  }
  EXPECT_FALSE(d.anima->animating());
}

TEST(DollRun, ThePushLaunchesForwardAndUp) {
  DollWorld w(TestLevel::Space);
  Doll& d = w.doll();
  d.StartSimulate(1, nullptr);
  Vec3 v = d.hip->rigidbody->velocity();
  EXPECT_GT(v.x, 5);
  EXPECT_GT(v.y, 5);
}

TEST(DollRun, APushThatFindsNothingLeavesTheMarkerShown) {
  DollWorld far(TestLevel::Space);
  Doll& e = far.doll();
  e.pushStart->transform().setPosition({500, 500, 0});  // nothing within reach
  e.StartSimulate(1, nullptr);
  // Together with the push at power zero, this shows that the marker goes when the push finds a
  // body, whatever the power.
  EXPECT_TRUE(e.pushStart->activeSelf());
  EXPECT_EQ(e.hip->rigidbody->velocity().length(), 0);
}

TEST(DollRun, EachReflexSetsItsSprings) {
  DollWorld w(TestLevel::Space);
  Doll& d = w.doll();
  w.launch(0);
  w.seconds(0.1f);
  // A hinge's target is stored relative to the part's own offset. Adding the offset back gives the
  // angle as the reflex table states it, so the two can be compared directly.
  auto target = [&](const std::string& name) {
    DollPart& p = d.getPart(name);
    return p.partHingeJoint->spring().targetPosition + p.jointAngleOffset;
  };
  // These two reflexes take one fixed column of the table, at full spring force and without
  // damping.
  for (DOLL_SIMULATE_STATE s : {DOLL_SIMULATE_STATE::GROUND_DEFEND, DOLL_SIMULATE_STATE::FLY_UP}) {
    d.updateDollBehavior(s);
    ASSERT_EQ(d.reflexes.size(), 13u);
    for (const ReflexRow& row : d.reflexes) {
      DollPart& p = d.getPart(row.part);
      EXPECT_TRUE(p.partHingeJoint->useSpring());
      EXPECT_FLOAT_EQ(p.partHingeJoint->spring().spring, d.tuning.springForce);
      EXPECT_FLOAT_EQ(p.partHingeJoint->spring().damper, 0);
      EXPECT_NEAR(target(std::string(row.part)), s == DOLL_SIMULATE_STATE::FLY_UP ? row.flyUp : row.groundDefend, 1e-3)
          << row.part;
    }
  }
  // Limp is not loose: the springs stay on at three quarters of the force and pull towards angle
  // 0.
  d.updateDollBehavior(DOLL_SIMULATE_STATE::RELAX);
  for (auto& p : d.partOrder) {
    // A part without a hinge joint has no spring to check.
    if (!p->partHingeJoint) continue;
    EXPECT_FLOAT_EQ(p->partHingeJoint->spring().spring, 0.75f * d.tuning.springForce);
    EXPECT_NEAR(target(p->object().name()), 0, 1e-3);
  }
  d.updateDollBehavior(DOLL_SIMULATE_STATE::ON_VEHICLE);
  for (auto& p : d.partOrder) {
    if (!p->partHingeJoint) continue;
    EXPECT_FLOAT_EQ(p->partHingeJoint->spring().spring, 2 * d.tuning.springForce);
    // Compared without the offset, because the target and the hinge's current angle are both in
    // the joint's own measure.
    EXPECT_NEAR(p->partHingeJoint->spring().targetPosition, p->partHingeJoint->angle(), 1e-3) << "stiffens where it is";
  }
  // The flail swaps its targets halfway through each cycle, every frame.
  d.state = DOLL_SIMULATE_STATE::FLY_DOWN;
  d.updateDollBehavior(DOLL_SIMULATE_STATE::FLY_DOWN);
  EXPECT_TRUE(d.flyingDown);
  w.engine.runFrames(1);
  // The first half of the cycle, where the right leg's target is 15.
  EXPECT_NEAR(target("RightLeg"), 15, 1e-3);
  // Half a cycle plus a little over one frame at 60 a second, so the swap has surely been applied.
  w.seconds(d.tuning.flyDownPhaseTime * 0.5f + 0.02f);
  EXPECT_NEAR(target("RightLeg"), 75, 1e-3);
  EXPECT_NEAR(target("LeftArm"), 130, 1e-3);
}

TEST(DollRun, AFloatingDollFlailsAndABrokenHeadMakesItLimpForGood) {
  DollWorld w(TestLevel::Space);
  Doll& d = w.doll();
  w.launch(0);
  w.seconds(0.2f);
  EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::FLY_DOWN) << "in the air, not rising";
  // One above the break force, since damage equal to it is still a plain hit.
  d.getPart("Head").Damage(d.tuning.partBreakForce + 1, {});
  w.seconds(0.1f);
  EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::RELAX);
  EXPECT_FALSE(d.IsAlive());
  // A whole doll rising faster than 3 would go to FLY_UP, so staying limp shows that the broken
  // head is asked about first.
  d.hip->rigidbody->setVelocity({0, 30, 0});
  w.engine.runFrames(2);
  EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::RELAX) << "even rising fast";
}

// A stand-in vehicle: one box body with a part, close under the doll's hands and hip.
struct Cart : Vehicle {
  // Counts the calls. The base method still runs, so running goes false as on any vehicle.
  int stops = 0;
  void stopEngine() override {
    ++stops;
    Vehicle::stopEngine();
  }
};

// Puts a cart under the doll before the launch. The doll and the world are members in this order
// because d is bound to what w has already built. The two pointers own nothing: they point at
// components of the cart's scene object.
struct RidingDoll : ::testing::Test {
  DollWorld w{TestLevel::Space};
  Doll& d = w.doll();
  Cart* cart = nullptr;
  Rigidbody* body = nullptr;
  void SetUp() override {
    SceneObject& o = SceneObject::create("Cart");
    // The box is 0.6 high, so its top lies 1.1 - 0.3 = 0.8 below the hip.
    o.transform().setPosition(d.hip->transform().position() + Vec3{0.3f, -1.1f, 0});
    cart = &o.addComponent<Cart>();
    BodyDef bd;
    bd.mass = 50;
    bd.constraints = 56;
    body = &o.addComponent<Rigidbody>(bd);
    o.addComponent<BoxCollider>(Vec3{2.5f, 0.6f, 1});
    o.addComponent<VehiclePart>();
    w.engine.runFrames(1);
  }
  // Launches with the cart as the vehicle, sets the game state by hand and runs one frame. Tests
  // that change the tuning or the cart do so before calling it.
  void launch() {
    d.StartSimulate(1, cart);
    w.gc->State(GAMESTATE::SIMULATING);
    w.engine.runFrames(1);
  }
};

TEST_F(RidingDoll, TheGripPointsHoldOnAndTheEngineStarts) {
  launch();
  EXPECT_EQ(d.holderJoints.size(), 3u);
  for (auto& j : d.holderJoints) {
    // Fatal, because the joint is dereferenced next.
    ASSERT_TRUE(j);
    EXPECT_EQ(j->connectedBody(), body);
    // The strength is the doll's tuning scaled by the vehicle's own factor.
    EXPECT_FLOAT_EQ(j->breakForce(), d.tuning.holderBreakForce * cart->holdMultiple);
  }
  EXPECT_TRUE(d.holdVehicle());
  EXPECT_TRUE(d.onVehicle);
  EXPECT_TRUE(cart->running);
  EXPECT_TRUE(d.pushStart->activeSelf()) << "no push with a vehicle";
  w.engine.runFrames(2);
  EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::ON_VEHICLE);
  EXPECT_EQ(cart->stops, 0);
}

TEST_F(RidingDoll, EjectLetsGoJumpsUpAndTheEngineStopsInTheNextFrame) {
  launch();
  // Shown by hand, so that finding it hidden later is the work of the eject.
  w.gc->ejectButton->setActive(true);
  d.eject();
  // The size of the list therefore does not tell whether the doll still holds on; holdVehicle()
  // does.
  EXPECT_EQ(d.holderJoints.size(), 3u) << "the list keeps its entries";
  w.engine.runFrames(1);
  EXPECT_FALSE(d.holdVehicle());
  EXPECT_GT(d.hip->rigidbody->velocity().y, 5);
  // The letting go shows after the first frame, and the engine and the button follow in this one.
  w.engine.runFrames(1);
  EXPECT_FALSE(w.gc->ejectButton->activeSelf());
  EXPECT_FALSE(cart->running);
  // At least once, as the stop may be asked for again while the doll rides loose.
  EXPECT_GE(cart->stops, 1);
}

TEST_F(RidingDoll, HolderJointsThatBreakStopTheEngine) {
  // Set before the launch, because the joints take their break force when they are made.
  d.tuning.holderBreakForce = 1;
  launch();
  body->setVelocity({0, -20, 0});  // the cart drops away: the grips carry its pull
  w.engine.runFrames(3);
  // A grip that gave way may be a null entry or a joint marked broken, and both count as gone.
  for (auto& j : d.holderJoints) EXPECT_TRUE(!j || j->isBroken());
  EXPECT_FALSE(d.holdVehicle());
  EXPECT_FALSE(cart->running);
}

TEST_F(RidingDoll, HeldOnAVehicleOnTheGroundTheDollIsGroundedAndScoresNoAir) {
  // The doll touches nothing but its grips; the cart's first part stands on the ground.
  cart->parts.clear();
  cart->parts.emplace_back(body->object().getComponent<VehiclePart>());
  // Set by hand, so the ground contact does not depend on where the cart really is.
  body->object().getComponent<VehiclePart>()->touchGround = true;
  launch();
  // Long enough for several air scores if the doll were taken to be flying.
  w.seconds(2);
  EXPECT_TRUE(d.isGrounded);
  EXPECT_EQ(w.score().airScore, 0);
  EXPECT_EQ(d.TotalAirTime, 0);

  d.eject();  // once the grips are gone, the vehicle on the ground no longer carries the doll
  // Moved far off so the doll cannot land on it. Its part still claims to touch the ground, so
  // isGrounded can go false only because the doll no longer asks the vehicle.
  body->setPosition({300, 0, 0});
  w.seconds(1);
  EXPECT_FALSE(d.isGrounded);
  EXPECT_EQ(w.score().airScore, 100);
}

TEST_F(RidingDoll, AGripPointNearNothingHoldableMakesNoJoint) {
  // Moved before the launch, since that is when the grips look for something to hold. The cart is
  // still passed as the vehicle.
  body->object().transform().setPosition({300, 0, 0});
  w.engine.runFrames(1);
  launch();
  // Empty, unlike after an eject, where the entries stay in the list.
  EXPECT_TRUE(d.holderJoints.empty());
  w.engine.runFrames(1);
  EXPECT_FALSE(cart->running) << "riding loose, the engine stops at once";
}

TEST(DollGuard, AFastPartStopsJustShortOfAThinWall) {
  Engine engine;
  // Without gravity the part moves along x alone, so its end position depends on the guard and not
  // on a fall.
  Physics::setGravity({});
  SceneObject& wall = SceneObject::create("Wall");
  wall.transform().setPosition({5, 0, 0});
  wall.addComponent<BoxCollider>(Vec3{0.1f, 4, 4});
  SceneObject& ball = SceneObject::create("Part");
  BodyDef bd;
  bd.constraints = 56;
  Rigidbody& rb = ball.addComponent<Rigidbody>(bd);
  ball.addComponent<SphereCollider>(0.2f);
  auto& guard = ball.addComponent<DontGoThroughThings>();
  engine.runFrames(1);
  // The extent is the sphere's radius, and the partial extent is nine tenths of it: 0.2 * 0.9 =
  // 0.18.
  EXPECT_FLOAT_EQ(guard.minimumExtent, 0.2f);
  EXPECT_FLOAT_EQ(guard.partialExtent, 0.18f);
  rb.setVelocity({600, 0, 0});  // 10 units a step: through the wall between two steps
  engine.runFrames(2);
  // The wall is 0.1 thick, so its near face is at 4.95 and the part's centre should end at 4.77.
  EXPECT_NEAR(rb.position().x, 5 - 0.05f - 0.18f, 0.02f) << "put back just short of the wall's face";

  // Without the guard the same part passes through.
  SceneObject& other = SceneObject::create("Loose");
  // Ten units higher, clear of the first pair: the walls are 4 high and span -2 to 2 and 8 to 12.
  other.transform().setPosition({0, 10, 0});
  Rigidbody& loose = other.addComponent<Rigidbody>(bd);
  other.addComponent<SphereCollider>(0.2f);
  SceneObject& wall2 = SceneObject::create("Wall2");
  wall2.transform().setPosition({5, 10, 0});
  wall2.addComponent<BoxCollider>(Vec3{0.1f, 4, 4});
  engine.runFrames(1);
  loose.setVelocity({600, 0, 0});
  engine.runFrames(2);
  // Well beyond the far face at 5.05, which proves that the speed is enough to pass and that the
  // guard made the difference above.
  EXPECT_GT(loose.position().x, 6);
}

}  // namespace
}  // namespace tumble::test
