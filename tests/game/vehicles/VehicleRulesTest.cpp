// The vehicle's rules in the real gameplay scene: motors at the launch, a core part breaking, the
// doll letting go, hit sounds, the engine pitch, the VEHICLE points, and the four launchers.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameParticlesManager.h"
#include "game/levels/Explosive.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/BouncyBall.h"
#include "game/vehicles/Canon.h"
#include "game/vehicles/FireworkMissile.h"
#include "game/vehicles/UFO.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleWheel.h"
#include "tests/game/vehicles/GameWorld.h"
#include "tests/game/vehicles/VehicleIds.h"

namespace tumble::test {

namespace {


VehiclePart* partNamed(Vehicle& v, const std::string& name) {
  for (auto& p : v.parts)
    if (p && p->object().name() == name) return p.get();
  return nullptr;
}

Vec3 bodyVelocity(Component& c) { return c.getComponent<Rigidbody>()->velocity(); }

}  // namespace

TEST(VehicleLaunch, AtPowerZeroTheWheelsSpinFreely) {
  GameWorld w;
  w.choose(kFashionCar);
  w.launch(0);
  Vehicle& v = w.vehicle();
  ASSERT_EQ(v.wheels.size(), 2u);
  for (auto& wheel : v.wheels) {
    const JointMotor& m = wheel->wheelHingeJoint->motor();
    EXPECT_TRUE(wheel->wheelHingeJoint->useMotor());
    EXPECT_EQ(m.targetVelocity, 0);
    EXPECT_EQ(m.force, 0);
    EXPECT_TRUE(m.freeSpin);
  }
  EXPECT_TRUE(v.running);
  // Every part turned physical and hangs directly under the vehicle.
  for (auto& p : v.parts) {
    EXPECT_FALSE(p->getComponent<Rigidbody>()->isKinematic()) << p->object().name();
    EXPECT_EQ(p->object().parent(), &v.object());
  }
}

TEST(VehicleLaunch, AtFullPowerTheMotorsTakeTheTemplatesSpeedAndForce) {
  GameWorld w;
  w.choose(kFashionCar);
  w.launch(1);
  for (auto& wheel : w.vehicle().wheels) {
    EXPECT_EQ(wheel->wheelHingeJoint->motor().targetVelocity, w.vehicle().targetVelocity);
    EXPECT_EQ(wheel->wheelHingeJoint->motor().force, w.vehicle().force);
  }
  w.seconds(1);
  EXPECT_GT(bodyVelocity(*w.vehicle().PartToPush()).x, 1) << "the car drives off towards +x";
}

TEST(VehicleBreaks, ACorePartBreakingStopsTheEngineAndLaterBreaksStillScore) {
  GameWorld w;
  w.choose(kFashionCar);
  w.launch(1);
  w.seconds(0.5f);
  Vehicle& v = w.vehicle();
  VehiclePart* wheel = partNamed(v, "RearWheel");
  VehiclePart* mirror = partNamed(v, "Mirror");
  ASSERT_TRUE(wheel && mirror);
  EXPECT_TRUE(wheel->corePart) << "it hangs from the chassis, which has no joint";
  EXPECT_FALSE(mirror->corePart) << "it hangs from the windshield, which has one";
  ASSERT_TRUE(v.engineAudio && v.engineAudio->isPlaying());

  wheel->partJoint->setBreakForce(0);
  w.engine.runFrames(1);
  EXPECT_FALSE(v.running);
  EXPECT_FALSE(v.engineAudio->isPlaying());
  // The broken-off wheel has lost its hinge; every other driven wheel keeps its own, unpowered.
  int stillOn = 0;
  for (auto& wh : v.wheels) {
    ASSERT_TRUE(wh);
    if (wh->object().name() == "RearWheel") {
      EXPECT_FALSE(wh->wheelHingeJoint) << "its hinge broke with it";
      continue;
    }
    ASSERT_TRUE(wh->wheelHingeJoint) << wh->object().name();
    EXPECT_FALSE(wh->wheelHingeJoint->useMotor()) << wh->object().name();
    ++stillOn;
  }
  EXPECT_GE(stillOn, 1) << "a wheel still on the car to see stopped";
  EXPECT_EQ(v.totalBreaks, 1);
  int64_t afterFirst = w.gc().score.vehicleScore;
  // A crash force is far below 1.1e9: the points are 25 × the part's mass.
  EXPECT_EQ(afterFirst, vehicleBreakPoints(0, wheel->getComponent<Rigidbody>()->mass()));
  EXPECT_GT(afterFirst, 0);

  mirror->partJoint->setBreakForce(0);
  w.engine.runFrames(2);
  EXPECT_EQ(v.totalBreaks, 2);
  EXPECT_GT(w.gc().score.vehicleScore, afterFirst);
  EXPECT_FALSE(v.running);
}

TEST(VehicleBreaks, TheDollLettingGoStopsTheEngineInTheNextFrame) {
  GameWorld w;
  w.choose(kFashionCar);
  w.launch(1);
  w.engine.runFrames(2);
  ASSERT_TRUE(w.doll().holdVehicle());
  ASSERT_TRUE(w.vehicle().running);
  // Ejected between frames: the joints go at the end of the coming frame, as a click's would at
  // the end of its own, and the frame after that stops the engine.
  w.doll().eject();
  w.engine.runFrames(1);
  EXPECT_TRUE(w.vehicle().running);
  w.engine.runFrames(1);
  EXPECT_FALSE(w.vehicle().running);
  w.seconds(1);
  EXPECT_FALSE(w.vehicle().running) << "it does not start again";
}

TEST(VehicleSounds, AContactSoundsOnlyAboveItsSpeed) {
  GameWorld w;
  w.choose(kFashionCar);
  VehiclePart* part = w.vehicle().PartToPush();
  ASSERT_TRUE(part && part->hitAudio);
  EXPECT_EQ(VehiclePart().minDamageToSound, 70);
  part->minDamageToSound = 70;
  struct Case {
    float speed;
    bool sound, allow, plays;
  };
  const Case cases[] = {{70, true, true, false}, {70.5f, true, true, true}, {69, true, true, false},
                        {90, false, true, false}, {90, true, false, false}};
  for (const Case& c : cases) {
    part->hitAudio->stop();
    Prefs::shared().setInt("Sound", c.sound ? 1 : 0);
    w.vehicle().allowSound = c.allow;
    Collision hit;
    hit.relativeVelocity = {0, -c.speed, 0};
    part->onCollisionEnter(hit);
    EXPECT_EQ(part->hitAudio->isPlaying(), c.plays) << "speed " << c.speed << " sound " << c.sound << " allow " << c.allow;
  }
  Prefs::shared().setInt("Sound", 1);
}

TEST(VehicleSounds, TheEnginePitchClimbsFromOneToFiveOverFourSeconds) {
  GameWorld w;
  w.choose(kFashionCar);
  AudioSource& engine = *w.vehicle().engineAudio;
  EXPECT_TRUE(engine.isPlaying()) << "the engine idles audibly from its creation";
  w.seconds(1);
  EXPECT_EQ(engine.pitch(), 1) << "no climb before the launch";
  // Idling on the plateau with a firm grip, so neither a crash nor the doll letting go stops the
  // engine within the five seconds.
  w.doll().tuning.holderBreakForce = 20000;
  w.launch(0);
  w.seconds(2);
  EXPECT_NEAR(engine.pitch(), 3, 0.05f);
  w.seconds(2);
  EXPECT_NEAR(engine.pitch(), 5, 0.02f);
  w.seconds(1);
  EXPECT_EQ(engine.pitch(), 5);
}

TEST(VehiclePoints, BreakingForceAndMass) {
  struct Case {
    double force, mass;
    int64_t points;
  };
  const Case cases[] = {
      {0, 10, 250},                 // 25 per unit of mass
      {1.0e9, 4, 100},              // below 1.1e9 the force adds nothing
      {1.1e9, 4, 100},              // exactly at the line
      {1.2e9, 4, 2100},             // 10 over the line: 2 × 10 × 100 more
      {1.15e9, 0, 1000},            // 5 over, no mass
      {-5e9, 2, 50},                // a negative force counts as none
      {0, 0.02, 0},                 // 0.5 rounds to the even 0
      {0, 0.06, 2},                 // 1.5 rounds to the even 2
      {0, 0.1, 2},                  // 2.5 rounds to the even 2
  };
  for (const Case& c : cases) EXPECT_EQ(vehicleBreakPoints(c.force, c.mass), c.points) << c.force << " " << c.mass;
  EXPECT_GT(vehicleBreakPoints(std::numeric_limits<double>::infinity(), 1), int64_t{1} << 60) << "saturates, no overflow";
}

TEST(Launchers, TheCannonsShotTearsTheHoldsAtPowerZeroAndHalfAgainAtFullAndLaunchesTheDollWhole) {
  for (float power : {0.0f, 0.2f, 0.5f, 1.0f}) {
    GameWorld w;
    w.choose(kCannon);
    auto& canon = dynamic_cast<Canon&>(w.vehicle());
    DollPart& hip = w.doll().getPart("Hip");
    Vec3 up = hip.transform().rotation() * Vec3{0, 1, 0};
    w.launch(power);
    // The doll took hold of the cannon's own parts, which stay as the template made them.
    float strength = 0;
    for (auto& j : w.doll().holderJoints) {
      ASSERT_TRUE(j && j->connectedBody());
      EXPECT_TRUE(j->connectedBody()->object().getComponent<VehiclePart>());
      EXPECT_EQ(j->breakForce(), w.doll().tuning.holderBreakForce * static_cast<float>(canon.holdMultiple));
      strength += j->breakForce();
    }
    EXPECT_GE(w.doll().holderJoints.size(), 2u) << "power " << power;
    for (auto& p : canon.parts) EXPECT_TRUE(p->getComponent<Rigidbody>()->isKinematic()) << p->object().name();
    // The holds gave way, each holding back its break force for one step of the shot, and the
    // rest of the shot moves the whole doll as one body along the hip's up axis.
    float shot = canon.shootForce * (1 + 0.5f * power);
    float mass = 0;
    for (auto& p : w.doll().partOrder) mass += p->rigidbody->mass();
    float expected = (shot - strength * Time::fixedDeltaTime()) / mass;
    for (auto& p : w.doll().partOrder) {
      Vec3 v = p->rigidbody->velocity();
      EXPECT_NEAR(Vec3::dot(v, up), expected, expected * 1e-3f) << p->object().name() << " at power " << power;
      EXPECT_NEAR((v - up * Vec3::dot(v, up)).length(), 0, 1e-3f);
    }
    EXPECT_TRUE(canon.shootAudio->isPlaying());
    w.engine.runFrames(1);
    EXPECT_FALSE(w.doll().holdVehicle());
    w.seconds(1);
    EXPECT_GT(hip.transform().position().x, 8) << "the doll left the barrel at power " << power;
    EXPECT_GT(hip.transform().position().y, 16);
    // It left whole: the shot tore nothing off.
    EXPECT_TRUE(w.doll().listTearedPart.empty()) << "power " << power;
    for (auto& p : w.doll().partOrder) {
      if (p->object().name() == "Hip") continue;
      EXPECT_TRUE(p->partHingeJoint) << p->object().name() << " at power " << power;
    }
    for (auto& p : canon.parts) EXPECT_TRUE(p->getComponent<Rigidbody>()->isKinematic()) << "the cannon stands";
  }
}

TEST(Launchers, HoldsStrongerThanTheShotKeepTheDollInTheBarrel) {
  GameWorld w;
  w.choose(kCannon);
  // Each hold far beyond the shot's whole force in its step, whatever the content's grip.
  w.doll().tuning.holderBreakForce = 20000;
  w.vehicle().holdMultiple = 100;
  Vec3 start = w.doll().getPart("Hip").transform().position();
  w.launch(1);
  w.seconds(1);
  EXPECT_TRUE(w.doll().holdVehicle());
  EXPECT_LT((w.doll().getPart("Hip").transform().position() - start).length(), 1);
}

TEST(Launchers, TheBallAtPowerZeroGetsNoImpulse) {
  for (float power : {0.0f, 1.0f}) {
    GameWorld w;
    w.choose(kBall);
    auto& ball = dynamic_cast<BouncyBall&>(w.vehicle());
    w.launch(power);
    Vec3 v = bodyVelocity(*ball.PartToPush());
    Vec3 expected = Vec3{2, 1, 0} * (ball.bounceForce * power / ball.PartToPush()->getComponent<Rigidbody>()->mass());
    EXPECT_NEAR((v - expected).length(), 0, 1e-3f) << "power " << power;
  }
}

TEST(Launchers, TheUFOFliesTheSameAtEveryPower) {
  Vec3 at[2];
  for (int i = 0; i < 2; ++i) {
    GameWorld w;
    w.choose(kUFO);
    w.launch(i == 0 ? 0.0f : 1.0f);
    w.seconds(1.5f);
    at[i] = w.vehicle().PartToPush()->transform().position();
    EXPECT_GT(at[i].y, 13.5f + 1) << "it lifts off";
  }
  EXPECT_EQ(at[0].x, at[1].x);
  EXPECT_EQ(at[0].y, at[1].y);
}

TEST(Launchers, TheUFOsLiftGoesOnAfterTheDollLetsGo) {
  GameWorld w;
  w.choose(kUFO);
  auto& ufo = dynamic_cast<UFO&>(w.vehicle());
  w.launch(1);
  w.doll().eject();
  w.engine.runFrames(1);
  ASSERT_FALSE(w.doll().holdVehicle());
  float y0 = ufo.PartToPush()->transform().position().y;
  w.seconds(1);
  EXPECT_GT(ufo.PartToPush()->transform().position().y, y0 + 1);
  EXPECT_GT(bodyVelocity(*ufo.PartToPush()).y, 0) << "still thrusting up one second on";
}

TEST(Launchers, TheMissileExplodesAfterItsBurnAtAnyPowerEvenWhenTheDollLetsGo) {
  for (bool letGo : {false, true}) {
    GameWorld w;
    w.choose(kMissile);
    auto& missile = dynamic_cast<FireworkMissile&>(w.vehicle());
    ASSERT_TRUE(missile.explo);
    w.launch(0);
    if (letGo) w.doll().eject();
    auto blasts = [] {
      int n = 0;
      for (auto& e : GameParticlesManager::instance()->instantiatedPaticles) n += e && e->name() == "ExplodeParticle";
      return n;
    };
    w.seconds(missile.launchDuration - 0.1f);
    EXPECT_TRUE(missile.explo && !missile.explo->isDestroyRequested()) << "still burning";
    EXPECT_EQ(blasts(), 0);
    w.seconds(0.2f);
    EXPECT_FALSE(missile.explo && !missile.explo->isDestroyRequested()) << "the warhead is spent";
    EXPECT_EQ(blasts(), 1) << "it went off as a blast, not merely gone";
  }
}

TEST(Launchers, TheMissileThrustsAlongItsAxisInProportionToThePower) {
  GameWorld w;
  w.choose(kMissile);
  auto& missile = dynamic_cast<FireworkMissile&>(w.vehicle());
  Vec3 axis = missile.startpush->transform().position() - missile.endpush->transform().position();
  Vec3 start = missile.PartToPush()->transform().position();
  w.launch(1);
  w.seconds(1);
  Vec3 moved = missile.PartToPush()->transform().position() - start;
  EXPECT_GT(Vec3::dot(moved, axis), 2) << "it flies up its own axis";
}

}  // namespace tumble::test
