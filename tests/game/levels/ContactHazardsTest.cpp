/*
 * Puts saws, pistons, a boxing glove, steam vents, a bouncing ball and bumpers into a running
 * engine and checks what they do to the bodies that meet them. The tests that need physics build
 * their own stage with a doll in it, place the hazard, set positions and velocities by hand, run
 * frames or seconds, and then read velocities, hit callbacks or the hazard's own state. Pure
 * formulas, such as the saw's damage and the chevrons' climb, are called directly with plain
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/BounceWhenHit.h"
#include "game/levels/Bouncy.h"
#include "game/levels/Boxing.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/Piston.h"
#include "game/levels/PlumeArrows.h"
#include "game/levels/PropTemplates.h"
#include "game/levels/Saw.h"
#include "game/levels/Steam.h"
#include "game/ragdoll/Ground.h"
#include "tests/game/levels/SpaceDoll.h"

namespace tumble::test {
namespace {

struct ContactStage : SpaceDoll {
  /// A free body of its own, away from the doll.
  Rigidbody& ball(Vec3 at) {
    SceneObject& o = SceneObject::create("Ball");
    o.transform().setPosition(at);
    BodyDef def;
    // Without gravity, a change in the ball's velocity comes from what the test puts in its way,
    // which is what the vent and bumper tests measure.
    def.useGravity = false;
    // The ball can still move in x and y and roll about z. The frozen axes keep it in one plane,
    // so a glancing contact cannot push it sideways past a hazard.
    def.constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationY;
    auto& body = o.addComponent<Rigidbody>(def);
    o.addComponent<SphereCollider>(0.5f);
    return body;
  }
};

TEST(ContactHazards, ASawCutsAtLeastThePartsMinimumPlusItsSpeed) {
  struct Case {
    int minDamage;
    float speed, multi;
    int damage;
  };
  // The speed share is speed times multiplier, rounded with halves going to the even number: 3 x
  // 1.25 = 3.75 gives 8 + 4 = 12, 2 x 0.75 = 1.5 gives 8 + 2 = 10, and 1 x 0.5 = 0.5 gives 8 + 0 =
  // 8. The 2.5 case tells this apart from rounding halves up, which would give 3.
  for (Case c : {Case{8, 0, 1, 8}, Case{8, 3, 1.25f, 12}, Case{8, 2, 0.75f, 10}, Case{8, 1, 0.5f, 8},
                 Case{8, 3, 0.5f, 10}, Case{0, 2.5f, 1, 2}})
    EXPECT_EQ(Saw::sliceDamage(c.minDamage, c.speed, c.multi), c.damage)
        << c.minDamage << " + " << c.speed << " x " << c.multi << ", halves to even";
}

TEST(ContactHazards, ADollPartAgainstASawIsCutOnEveryStepOfContact) {
  ContactStage w;
  DollPart& hip = w.part("Hip");
  SawDef def;
  def.radius = 1;
  def.rotateSide = 1;
  def.torqueHit = 0;  // no fling: the part stays on the blade
  SceneObject& saw = buildSaw(nullptr, def);
  // With a radius of 1, the blade's rim passes 0.1 below the hip's centre, near enough for the
  // downward push below to keep the two touching.
  saw.transform().setPosition(hip.transform().position() + Vec3{0, -1.1f, 0});
  int cuts = 0;
  hip.OnHit.add([&](int damage, DollPart*) {
    ++cuts;
    // Strictly more than the minimum, so the speed share has to round to at least 1 on each cut.
    EXPECT_GT(damage, w.doll().tuning.minDamage);
  });
  // Hold the hip on the blade so the contact lasts.
  for (int i = 0; i < 30; ++i) {
    // Set again before each frame, because the contact could otherwise stop the hip or push it
    // away and end the scrape after one cut.
    hip.rigidbody->setVelocity({0, -2, 0});
    w.engine.runFrames(1);
  }
  EXPECT_GE(cuts, 2) << "a scrape cuts again after the first touch";
}

TEST(ContactHazards, ASawPicksItsSpinOnceWhenLeftOpenAndKeepsIt) {
  ContactStage w;
  for (int side : {-1, 1}) {
    SawDef def;
    def.rotateSide = side;
    Saw& saw = *buildSaw(nullptr, def).getComponent<Saw>();
    EXPECT_EQ(saw.rotateSide, side);
    float before = saw.rotator->transform().localEulerAngles().z;
    w.engine.runFrames(1);
    // The signed shortest turn is what counts, so a blade going from 359 to 1 degrees has turned
    // +2 and not -358, and its sign can be compared with the side.
    float turned = math::deltaAngle(before, saw.rotator->transform().localEulerAngles().z);
    EXPECT_EQ(turned > 0, side > 0);
  }
  Saw& open = *buildSaw(nullptr, SawDef{}).getComponent<Saw>();
  // The side is already chosen when the builder returns, before a single frame has run.
  ASSERT_TRUE(open.rotateSide == -1 || open.rotateSide == 1);
  int chosen = open.rotateSide;
  w.engine.runFrames(30);
  EXPECT_EQ(open.rotateSide, chosen);
}

TEST(ContactHazards, ARandomPistonDrawsItsStrokeTimeAndPauseOnce) {
  ContactStage w;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Seeding before the build makes the piston's draws repeatable, and several seeds try the
    // ranges on different draws.
    Random::shared().setSeed(seed);
    PistonDef def;
    def.random = true;
    def.amount = 3;
    Piston& p = *buildPiston(nullptr, def).getComponent<Piston>();
    w.engine.runFrames(1);
    EXPECT_GE(p.time, Piston::kTimeMin);
    EXPECT_LE(p.time, Piston::kTimeMax);
    EXPECT_GE(p.delay, 0);
    EXPECT_LE(p.delay, Piston::kDelayMax);
    // The speed has to follow from the drawn time, or the ram would not cover its amount of 3 in
    // that time.
    EXPECT_FLOAT_EQ(p.speed, 3 / p.time);
    float time = p.time;
    w.engine.runFrames(60);
    EXPECT_EQ(p.time, time) << "drawn once";
  }
}

TEST(ContactHazards, APistonStrokesOutByItsAmountPausesAndComesBack) {
  ContactStage w;
  PistonDef def;
  def.amount = 3;
  def.time = 0.5f;
  def.delay = 0.5f;
  SceneObject& piston = buildPiston(nullptr, def);
  piston.transform().setPosition({0, 300, 0});
  Rigidbody& ram = *piston.getComponent<Piston>()->mover;
  w.engine.runFrames(2);
  float start = ram.position().y;
  // The cycle is 0.5 s out, 0.5 s pause and 0.5 s back. This reading falls at about 0.6 s, just
  // inside the pause; the next, at 0.9 s, is still in it; the last, at 1.7 s, comes after the
  // return has ended at 1.5 s.
  w.seconds(0.6f);
  float out = ram.position().y;
  EXPECT_NEAR(out - start, 3, 0.2f) << "upwards: the ram faces down and strokes along its own down axis";
  w.seconds(0.3f);
  EXPECT_NEAR(ram.position().y, out, 1e-3) << "the pause at the outer end";
  w.seconds(0.8f);
  EXPECT_LT(ram.position().y, out - 2) << "and back";
}

TEST(ContactHazards, TheGlovePunchesOncePerRun) {
  ContactStage w;
  DollPart& hip = w.part("Hip");
  SceneObject& prop = *w.engine.templates().instantiate("prop7", hip.transform().position() + Vec3{0, -3.5f, 0});
  Boxing& boxing = *prop.getComponent<Boxing>();
  // Momentum is summed over the whole doll because the joints pass the punch on from the part that
  // was hit; the velocity of one part would not show its full size.
  auto upwardMomentum = [&] {
    float sum = 0;
    for (auto& p : w.doll().partOrder) sum += p->rigidbody->velocity().y * p->rigidbody->mass();
    return sum;
  };
  w.seconds(0.2f);
  EXPECT_FALSE(boxing.canActive) << "a doll part came into reach";
  ASSERT_TRUE(boxing.savedRB);
  EXPECT_NEAR(upwardMomentum(), boxing.punchForce, boxing.punchForce * 0.35f) << "punched up, away from the glove";

  w.doll().NoVelocity();
  // The doll is moved 20 aside and left there for two waits, the second pass moving it by nothing.
  // Shifting all parts by the same offset keeps their joints unstrained. Coming back then counts
  // as a new approach, which must still not fire the glove.
  for (float dx : {20.0f, 0.0f}) {
    for (auto& p : w.doll().partOrder) p->rigidbody->setPosition(p->rigidbody->position() + Vec3{dx, 0, 0});
    w.seconds(0.2f);
  }
  w.doll().NoVelocity();
  for (auto& p : w.doll().partOrder) p->rigidbody->setPosition(p->rigidbody->position() + Vec3{-20, 0, 0});
  w.seconds(0.2f);
  EXPECT_NEAR(upwardMomentum(), 0, 5) << "no second punch in the same run";

  // The reset is what arms the glove again: it sets canActive and returns the glove to its
  // starting place.
  boxing.ResetBoxing();
  EXPECT_TRUE(boxing.canActive);
  EXPECT_EQ(boxing.glove->transform().localPosition(), boxing.gloveStart);
}

TEST(ContactHazards, TheVentsLiftHalvesAtHalfSpeed) {
  ContactStage w;
  SteamDef def;
  def.windForce = 30;
  buildSteamVent(nullptr, def).transform().setPosition({0, 200, 0});
  Rigidbody& body = w.ball({0, 205, 0});
  w.engine.runFrames(3);
  // The velocity one physics step adds to a body resting in the plume.
  auto liftOfOneStep = [&] {
    body.setVelocity({});
    // A frame can pass without a physics step, more so at half time scale, so frames run until the
    // step counter moves.
    uint64_t before = w.engine.time().fixedStepCount;
    while (w.engine.time().fixedStepCount == before) w.engine.runFrames(1);
    return body.velocity().y;
  };
  float normal = liftOfOneStep();
  EXPECT_NEAR(normal, 30 * Time::fixedDeltaTime(), 0.01f);
  Time::setTimeScale(0.5);
  // This result is dropped on purpose: a step passes at the new scale before the one that is
  // measured.
  liftOfOneStep();
  EXPECT_NEAR(liftOfOneStep(), normal * 0.5f, 0.01f);
  // The checks above do not return early on failure, so the normal scale is restored either way.
  Time::setTimeScale(1);
}

// The chevrons of a vent's plume climb it over and over, fading in at its foot and out at its top.
TEST(ContactHazards, TheVentsChevronsClimbThePlumeAndStartAgain) {
  ContactStage w;
  SteamDef def;
  def.height = 10;
  SceneObject& vent = buildSteamVent(nullptr, def);
  w.engine.runFrames(1);
  PlumeArrows* arrows = vent.getComponentInChildren<PlumeArrows>();
  ASSERT_TRUE(arrows);
  Transform& first = arrows->transform().child(0);
  float y0 = first.localPosition().y;
  w.engine.runFrames(6);
  EXPECT_GT(first.localPosition().y, y0) << "it climbs";
  float highest = 0, lowest = 1e9f;
  // At 60 frames a second this is 4 s, meant to be long enough for the chevron to reach the top
  // and jump back, so both extremes are seen.
  for (int i = 0; i < 4 * 60; ++i) {
    w.engine.runFrames(1);
    highest = std::max(highest, first.localPosition().y);
    lowest = std::min(lowest, first.localPosition().y);
  }
  EXPECT_NEAR(highest, arrows->top, 0.3f);
  EXPECT_NEAR(lowest, arrows->bottom, 0.3f) << "and starts again from the foot";
  // Evenly spread, and faded where they appear and where they go.
  EXPECT_FLOAT_EQ(PlumeArrows::climb(1, 3, 0, 4, 10), 1.0f / 3);
  // At speed 4 a climb of 10 takes 2.5 s, so at that moment the first chevron has wrapped from 1
  // back to 0.
  EXPECT_FLOAT_EQ(PlumeArrows::climb(0, 3, 2.5f, 4, 10), 0);
  EXPECT_FLOAT_EQ(PlumeArrows::opacity(0), 0);
  EXPECT_FLOAT_EQ(PlumeArrows::opacity(0.5f), 1);
  EXPECT_NEAR(PlumeArrows::opacity(0.99f), 0.03f, 0.01f);
}

// The bouncing ball of the props leaps off ground by its own impulse, however it came down: its
// speed is stopped first. Off anything that is not ground it bounces by physics alone.
TEST(ContactHazards, TheBouncingBallLeapsOffGroundByItsImpulseWhateverItsFall) {
  struct Case {
    float fall;
    bool ground;
  };
  for (Case c : {Case{4, true}, Case{16, true}, Case{16, false}}) {
    SCOPED_TRACE(std::to_string(c.fall) + (c.ground ? " onto ground" : " onto a plain block"));
    ContactStage w;
    SceneObject& prop = *w.engine.templates().instantiate("prop5", {0, 300, 0});
    Bouncy& bouncy = *prop.getComponentInChildren<Bouncy>();
    Rigidbody& ball = *bouncy.rigidbody;
    Vec3 centre = ball.transform().position();
    SceneObject& floor = SceneObject::create("Floor");
    // The floor is 1 high and its centre lies 2 below the ball's, so its top is 1.5 below the
    // ball's centre.
    floor.transform().setPosition(centre + Vec3{0, -0.9f - 0.6f - 0.5f, 0});
    floor.addComponent<BoxCollider>(Vec3{6, 1, 4});
    // This component is the only difference between the second and third case, so it alone decides
    // whether the ball leaps.
    if (c.ground) floor.addComponent<Ground>();
    ball.setVelocity({0, -c.fall, 0});
    w.seconds(0.4f);
    if (c.ground) {
      // Falls of 4 and 16 must end in the same speed. If the fall were not stopped first, it would
      // be taken off the impulse and the faster ball would leave slower.
      EXPECT_NEAR(ball.velocity().y, bouncy.force / ball.mass(), 0.2f) << "straight up off the ground";
      EXPECT_NEAR(ball.velocity().x, 0, 0.05f);
    } else {
      EXPECT_LT(ball.velocity().y, bouncy.force / ball.mass() * 0.5f) << "no leap of its own";
    }
  }
}

TEST(ContactHazards, TheBumperSoundsOnlyForDollParts) {
  ContactStage w;
  // One second of sound, so a clip started by the hit is still playing when it is checked 0.3 s
  // later.
  auto clip = std::make_shared<AudioClip>("Bounce", 22050, 1, std::vector<int16_t>(22050, 1000));
  w.engine.resources().add<AudioClip>("Bounce", clip);
  BumperDef def;
  def.force = 40;
  SceneObject& bumper = buildBumper(nullptr, def);
  bumper.transform().setPosition({0, 200, 0});
  BounceWhenHit& b = *bumper.getComponent<BounceWhenHit>();
  Rigidbody& ball = w.ball({-3, 200, 0});
  ball.setVelocity({10, 0, 0});
  w.seconds(0.5f);
  EXPECT_FALSE(b.ballAudio->isPlaying());
  EXPECT_LT(ball.velocity().x, 0) << "bounced off by physics";

  DollPart& hip = w.part("Hip");
  bumper.transform().setPosition(hip.transform().position() + Vec3{0, -2.5f, 0});
  w.doll().NoVelocity();
  hip.rigidbody->setVelocity({0, -10, 0});
  w.seconds(0.3f);
  EXPECT_TRUE(b.ballAudio->isPlaying());
  float momentum = 0;
  for (auto& p : w.doll().partOrder) momentum += p->rigidbody->velocity().y * p->rigidbody->mass();
  // Before the hit only the hip moves, so the doll's momentum is -10 times the hip's mass. The
  // bumper has to add more than half its force of 40, that is 20.
  EXPECT_GT(momentum, -10 * hip.rigidbody->mass() + def.force * 0.5f) << "kicked back up";
}

}  // namespace
}  // namespace tumble::test
