// The kits on a doll: where they sit, the weld at the launch, the thrust of the missile and the
// pinwheel (uses, restarts, slow motion), the blasts of missile and bomb and what sets a bomb off.
#include <gtest/gtest.h>

#include <typeinfo>

#include "KitWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/InRun.h"
#include "game/kits/Bomb.h"
#include "game/kits/Missile.h"
#include "game/kits/PinWheel.h"

namespace tumble::test {
namespace {

TEST(Kits, EachKitRidesOnItsPartBeforeTheRunAndIsWeldedOnAtTheLaunch) {
  for (int id : {0, 1, 2}) {
    SCOPED_TRACE(id);
    KitWorld w(KitLevel::Space, id);
    Kit* k = w.kit();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->id, id);
    // These prices stand in the catalogue text of `KitWorld`, not in the kit files, so a match
    // shows that the catalogue entry was applied to the created kit.
    EXPECT_EQ(k->price, std::vector<int>({1500, 2500, 4000})[id]) << "catalogue values reach the kit";
    DollPart& part = w.part(k->partToAttach.c_str());
    EXPECT_EQ(k->transform().parent(), &part.transform());
    EXPECT_EQ(k->transform().localPosition(), k->localAttachPosition);
    EXPECT_TRUE(k->rigidbody && k->rigidbody->isKinematic());
    EXPECT_FALSE(k->getComponent<FixedJoint>());

    // Taken before the launch, because the launch detaches the kit from its part and must keep its
    // world position while doing so.
    Vec3 before = k->transform().position();
    w.launch();
    EXPECT_EQ(k->transform().parent(), nullptr);
    EXPECT_LT(Vec3::distance(k->transform().position(), before), 1e-4f) << "it leaves the doll where it is";
    auto* weld = k->getComponent<FixedJoint>();
    ASSERT_TRUE(weld);
    EXPECT_EQ(weld->connectedBody(), part.rigidbody.get());
    EXPECT_FALSE(k->rigidbody->isKinematic());
    EXPECT_TRUE(w.useKitButton->activeSelf());
    w.seconds(1);
    // Compares with where the part is now, not with the starting point, since doll and kit may
    // have drifted together during the second.
    EXPECT_LT(Vec3::distance(k->transform().position(), part.transform().transformPoint(k->localAttachPosition)), 0.05f)
        << "the weld holds it in place on the doll";
  }
}

// A kit of the base kind rides and is welded on like any other, but a press fires nothing: no
// thrust, no blast, no use spent, and the button goes since it reports no uses left.
TEST(Kits, TheBaseKitFiresNothing) {
  KitWorld w(KitLevel::Space);
  // Registers a plain kit under the name the catalogue already uses for kit 1, in place of the
  // pinwheel. The type check below shows that the replacement took effect.
  w.engine.templates().add("kit1", nlohmann::json::object(), [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::create("PlainKit", parent);
    BodyDef body;
    body.isKinematic = true;
    o.addComponent<Rigidbody>(body);
    o.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    o.addComponent<Kit>().useCount = 3;
    return o;
  });
  w.gc->lastKitID = 1;
  // The world was built without a kit; starting the run over creates the one just chosen.
  w.gc->resetSimulate();
  ASSERT_TRUE(w.kit());
  // Compares the exact type, because a cast to `Kit` would succeed for a missile or pinwheel too.
  EXPECT_EQ(typeid(*w.kit()), typeid(Kit));
  w.launch();
  EXPECT_TRUE(w.useKitButton->activeSelf()) << "a run with a kit shows the button";
  w.seconds(0.2f);
  float before = w.upwardMomentum();
  Vec3 at = w.kit()->transform().position();
  w.gc->UseKit();
  // The button follows the number that the press returns, not the `useCount` field, which is still
  // 3.
  EXPECT_FALSE(w.useKitButton->activeSelf()) << "no uses left to offer";
  EXPECT_EQ(w.kit()->useCount, 3) << "none spent";
  w.seconds(1);
  ASSERT_TRUE(w.kit());
  EXPECT_TRUE(w.kit()->getComponent<FixedJoint>()) << "still welded on";
  EXPECT_NEAR(w.upwardMomentum(), before, 0.05f) << "no thrust (a flailing doll drifts by less)";
  EXPECT_LT(Vec3::distance(w.kit()->transform().position(), at), 0.3f);
  EXPECT_TRUE(w.particles->instantiatedPaticles.empty()) << "no blast";
}

TEST(Kits, APinwheelWithTwoUsesRestartsItsThrustOnTheSecondPressAndThenHidesTheButton) {
  KitWorld w(KitLevel::Space, 1);
  PinWheel& p = w.kitAs<PinWheel>();
  ASSERT_EQ(p.useCount, 2);
  ASSERT_FLOAT_EQ(p.launchDuration, 2);
  ASSERT_TRUE(p.fan);
  EXPECT_FALSE(p.fan->activeSelf());
  w.launch();
  float startY = w.part("Hip").transform().position().y;
  w.gc->UseKit();
  EXPECT_EQ(p.useCount, 1);
  EXPECT_TRUE(p.fan->activeSelf());
  EXPECT_TRUE(w.useKitButton->activeSelf());
  // With a thrust of 2 seconds, a press at 1 s moves the end from 2 s to 3 s. The checks at 2.8 s
  // and 3.2 s lie on either side of the new end, and the first would fail if the second press only
  // used up a count.
  w.seconds(1);
  w.gc->UseKit();  // during the first thrust: it starts again from zero
  EXPECT_EQ(p.useCount, 0);
  EXPECT_FALSE(w.useKitButton->activeSelf()) << "no uses left";
  w.seconds(1.8f);
  EXPECT_TRUE(p.fan->activeSelf()) << "2.8 s after the first press the restarted thrust still runs";
  w.seconds(0.4f);
  EXPECT_FALSE(p.fan->activeSelf()) << "it ends 2 s after the second press";
  EXPECT_GT(w.part("Hip").transform().position().y, startY + 5) << "the thrust lifted the doll";
  // Called on the kit itself, since the button that would lead here is already hidden.
  EXPECT_EQ(p.useKit(), 0);
  EXPECT_FALSE(p.fan->activeSelf()) << "with no uses left a press does nothing";
  EXPECT_TRUE(w.kit()) << "the pinwheel stays on for the whole run";
}

TEST(Kits, ThrustPerStepFollowsTheTimeScaleSoSlowMotionHalvesWhatAThrustGives) {
  // Each call builds its own world with the same seed, so the two runs differ only in the time
  // scale. There is no gravity, so the gain in upward momentum comes from the thrust.
  auto thrustMomentum = [](bool slow) {
    KitWorld w(KitLevel::Space, 1);
    w.launch();
    w.seconds(0.5f);  // let the weld settle
    if (slow) w.time->slowTime(100);
    float before = w.upwardMomentum();
    w.gc->UseKit();
    // The thrust lasts 2 game seconds in both runs, which at half speed takes 4 real ones. As the
    // duration in game time is equal, the halved result comes from a weaker push per step.
    w.seconds(slow ? 4.5f : 2.5f);  // the whole thrust, 2 game seconds, and a little more
    EXPECT_FALSE(w.kitAs<PinWheel>().fan->activeSelf());
    return w.upwardMomentum() - before;
  };
  float normal = thrustMomentum(false), slow = thrustMomentum(true);
  // Makes sure there was a real thrust before dividing by it; a ratio of two tiny drifts would
  // mean nothing.
  EXPECT_GT(normal, 1000.0f);
  EXPECT_NEAR(slow / normal, 0.5f, 0.05f);
}

TEST(Kits, AMissileThrustsThenLetsGoAndBlowsUpShakingTheCameraAndHidingTheButton) {
  KitWorld w(KitLevel::Space, 0);
  Missile& m = w.kitAs<Missile>();
  ASSERT_TRUE(m.trailRenderer);
  EXPECT_FALSE(m.trailRenderer->object().activeSelf());
  w.launch();
  w.gc->UseKit();
  EXPECT_TRUE(m.trailRenderer->object().activeSelf());
  EXPECT_FALSE(w.useKitButton->activeSelf()) << "a missile has one use";
  float startY = w.part("Chest").transform().position().y;
  // The checks at 1.4 s and 1.6 s enclose the end of the thrust. After the second one the missile
  // is destroyed, so `m` must not be used any more.
  w.seconds(1.4f);
  ASSERT_TRUE(w.kit());
  EXPECT_TRUE(w.kit()->getComponent<FixedJoint>()) << "welded on while it thrusts";
  EXPECT_GT(w.part("Chest").transform().position().y, startY + 3);
  EXPECT_EQ(w.effectsNamed("ExplodeParticle"), 0);
  w.seconds(0.2f);
  EXPECT_FALSE(w.kit()) << "blown up and gone";
  EXPECT_EQ(w.effectsNamed("ExplodeParticle"), 1);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 1);
  w.seconds(0.5f);
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 0) << "the shake lasts the missile's shake duration";
}

TEST(Kits, AMissileWithTwoUsesThrustsTwiceAtOnceAndTheFirstToEndBlowsItUpOnce) {
  KitWorld w(KitLevel::Space, 0);
  Missile& m = w.kitAs<Missile>();
  m.useCount = 2;
  w.launch();
  w.seconds(0.3f);
  float before = w.upwardMomentum();
  w.gc->UseKit();
  EXPECT_TRUE(w.useKitButton->activeSelf()) << "one use is left";
  w.seconds(0.1f);
  // What one thrust adds in 0.1 s serves as the measure for the next 0.1 s, in which both thrusts
  // run.
  float single = w.upwardMomentum() - before;
  w.gc->UseKit();
  float mid = w.upwardMomentum();
  w.seconds(0.1f);
  EXPECT_NEAR(w.upwardMomentum() - mid, 2 * single, 0.25f * single) << "the two thrusts add up";
  // This is 1.6 s after the first press but only 1.5 s after the second, so the missile goes with
  // the earlier thrust. The further second below gives the later thrust time to cause another
  // blast, which must not come.
  w.seconds(1.4f);  // the first thrust has ended
  EXPECT_FALSE(w.kit());
  w.seconds(1);
  EXPECT_EQ(w.effectsNamed("ExplodeParticle"), 1) << "the second thrust ended with its missile";
  EXPECT_FALSE(w.useKitButton->activeSelf());
}

TEST(Kits, TheBombsBlastIsTheLevelsBlastEveryBodyInReachTakesTheSamePushAway) {
  KitWorld w(KitLevel::Space);
  // Placed 200 units away from the doll, so the doll stays out of reach.
  SceneObject& bombObject = *w.engine.templates().instantiate("kit2", {200, 0, 0});
  Bomb& bomb = *bombObject.getComponent<Bomb>();
  std::vector<Rigidbody*> bodies;
  for (Vec3 at : {Vec3{1, 0, 0}, Vec3{0, -2, 0}, Vec3{7, 0, 0}}) {  // the last is out of the bomb's reach of 6
    SceneObject& o = SceneObject::create("Crate");
    o.transform().setPosition(Vec3{200, 0, 0} + at);
    // Without gravity the blast is the only thing that can set these bodies moving, so velocity
    // can be compared directly.
    bodies.push_back(&o.addComponent<Rigidbody>(BodyDef{.mass = 2, .useGravity = false}));
    o.addComponent<SphereCollider>(0.2f);
  }
  // The bomb is gone after its blast: read its force first.
  const float speed = bomb.blastDef.blowForce / 2;
  w.engine.runFrames(1);
  EXPECT_EQ(bomb.useKit(), 0);
  w.engine.runFrames(1);
  EXPECT_NEAR(bodies[0]->velocity().x, speed, 0.05f);
  EXPECT_NEAR(bodies[1]->velocity().y, -speed, 0.05f) << "twice as far, the same push, straight away from the bomb";
  EXPECT_NEAR(bodies[1]->velocity().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(bodies[2]->velocity().x, 0);
}

TEST(Kits, ABlastWithNothingElseInRangeStillShakesShowsTheEffectAndDestroysTheBomb) {
  KitWorld w(KitLevel::Space);
  // Held through a `Ref`, which turns empty when the object is destroyed; the last check depends
  // on that.
  Ref<SceneObject> bombObject = w.engine.templates().instantiate("kit2", {500, 0, 0});
  InRun::hand(*bombObject, w.gc);  // as the run does with the kit it creates
  Bomb& bomb = *bombObject->getComponent<Bomb>();
  // 22050 samples at 22050 per second make one second of mono sound, so it is still playing when
  // checked right after the blast.
  bomb.explosionClip = std::make_shared<AudioClip>("Boom", 22050, 1, std::vector<int16_t>(22050, 1000));
  w.engine.runFrames(1);
  EXPECT_EQ(bomb.explodeAudio.get(), w.explodeAudio) << "the scene's blast source, taken before the first frame";
  bomb.useKit();
  EXPECT_FLOAT_EQ(w.iCamera->shakeStrength(), 1);
  ASSERT_EQ(w.effectsNamed("ExplodeParticle"), 1);
  EXPECT_EQ(w.particles->instantiatedPaticles.back()->transform().position(), Vec3(500, 0, 0));
  EXPECT_TRUE(w.explodeAudio->isPlaying());
  w.engine.runFrames(1);
  EXPECT_FALSE(bombObject) << "destroyed at the end of the frame";
}

TEST(Kits, TheBombIsSilentWhenThePlayerTurnedSoundOff) {
  KitWorld w(KitLevel::Space);
  PlayerPersistentData::instance()->Sound(false);
  Bomb& bomb = *w.engine.templates().instantiate("kit2", {500, 0, 0})->getComponent<Bomb>();
  bomb.explosionClip = std::make_shared<AudioClip>("Boom", 22050, 1, std::vector<int16_t>(22050, 1000));
  w.engine.runFrames(1);
  bomb.BlowUp();
  EXPECT_FALSE(w.explodeAudio->isPlaying());
  // Shows that the bomb did blow up, so the silence comes from the setting and not from a missing
  // blast.
  EXPECT_EQ(w.effectsNamed("ExplodeParticle"), 1);
}

/// A loose bomb dropped from `height` onto a heavy ground block that has a body of its own
/// (`movingGround`) or onto the fixed floor; true if it went off.
bool dropBomb(float height, bool movingGround, float seconds = 3) {
  // At x = 60 the bomb is clear of the doll and still over the floor. The floor's top is at y = 0;
  // the block is 2 high around y = 1, so its top is at 2 and the starting height rises from 0.4 to
  // 2.32.
  KitWorld w(KitLevel::Ground);
  Vec3 at{60, 0.4f, 0};
  if (movingGround) {
    SceneObject& block = SceneObject::create("Block");
    block.transform().setPosition({60, 1, 0});
    block.addComponent<Rigidbody>(BodyDef{.mass = 50, .constraints = 56 | RigidbodyConstraints::FreezeRotationZ});
    block.addComponent<BoxCollider>(Vec3{4, 2, 2});
    block.addComponent<Ground>();
    at.y = 2.32f;
  }
  Ref<SceneObject> bomb = w.engine.templates().instantiate("kit2", at + Vec3(0, height, 0));
  // A kit stays kinematic until a launch frees it, so without this the bomb would hang in the air.
  bomb->getComponent<Kit>()->rigidbody->setIsKinematic(false);
  w.seconds(seconds);
  // The `Ref` is empty once the bomb has destroyed itself, which is how the blast is detected.
  return !bomb;
}

// The three drops separate the two conditions: the first has the right ground but too little
// speed, the last the same height as the second but ground without a body.
TEST(Kits, ABombAtRestNeverGoesOffButAHardLandingOnGroundWithABodyDoes) {
  EXPECT_FALSE(dropBomb(0.02f, true)) << "lying on the ground";
  EXPECT_TRUE(dropBomb(30, true)) << "about 34 units per second against a trigger of 25";
  EXPECT_FALSE(dropBomb(30, false)) << "ground without a body of its own never sets it off";
}

}  // namespace
}  // namespace tumble::test
