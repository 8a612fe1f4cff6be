// Hits, broken bones and torn-off parts of a doll floating in space after a launch at power 0.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

// Fixture for the damage tests. It brings the doll into the running simulation first, because
// points are counted in that state only, and the tests then call Damage or destroy joints directly
// instead of staging collisions.
struct FloatingDoll : ::testing::Test {
  DollWorld w{TestLevel::Space};
  // Must stay below `w`: members are initialised in the order they are declared, and this
  // reference is taken from `w`. It is bound once, so a test that recreates the doll would have to
  // ask `w` again.
  Doll& d = w.doll();
  void SetUp() override {
    w.launch(0);
    w.seconds(0.1f);
    // An ASSERT in SetUp keeps the test body from running, so a failed launch shows here and not
    // as puzzling scores later.
    ASSERT_EQ(w.gc->State(), GAMESTATE::SIMULATING);
  }
};

TEST_F(FloatingDoll, DamageAtMinDamageDoesNothingAndAtTheBreakForceHitsWithoutBreaking) {
  DollPart& arm = d.getPart("RightArm");
  // The lower limit is exclusive: damage equal to minDamage leaves no points, flash or sound.
  arm.Damage(d.tuning.minDamage, arm.transform().position());
  EXPECT_EQ(w.score().totalScore, 0);
  EXPECT_FLOAT_EQ(arm.lerping, 0) << "no flash";
  EXPECT_FALSE(arm.hitAudio->isPlaying());

  // The upper limit is exclusive too: damage equal to partBreakForce is still a plain hit, and one
  // point more breaks the bone.
  arm.Damage(d.tuning.partBreakForce, arm.transform().position());
  EXPECT_EQ(w.score().damageScore, d.tuning.partBreakForce);
  EXPECT_EQ(w.score().boneBreakScore, 0);
  EXPECT_TRUE(d.listBreakPart.empty());
  // `lerping` starts at hitTime and stands at 0 when there is no flash.
  EXPECT_FLOAT_EQ(arm.lerping, arm.hitTime) << "the flash starts";
  EXPECT_EQ(arm.listSprite[0]->color, arm.hitColor);
  EXPECT_TRUE(arm.hitAudio->isPlaying());
  EXPECT_FALSE(arm.boneSpite->activeSelf());
  EXPECT_FALSE(w.particles->instantiatedPaticles.empty()) << "blood at the hit";

  w.seconds(2.1f);
  // Compared for equality, so the fade must end on the base colour itself and not merely close to
  // it.
  EXPECT_EQ(arm.listSprite[0]->color, arm.baseColor) << "the flash has faded back to the tint exactly";
}

TEST_F(FloatingDoll, ABrokenBoneScoresTwiceIsListedOnceAndShowsForHalfASecondAfterTheLatestBreak) {
  DollPart& knee = d.getPart("LeftKnee");
  // The smallest damage that breaks a bone.
  int hit = d.tuning.partBreakForce + 1;
  knee.Damage(hit, knee.transform().position());
  EXPECT_EQ(w.score().damageScore, hit);
  EXPECT_EQ(w.score().boneBreakScore, hit);
  // The same hit is booked once as damage and once as a break, hence twice the amount.
  EXPECT_EQ(w.score().totalScore, 2 * hit);
  EXPECT_TRUE(knee.boneSpite->activeSelf());
  EXPECT_TRUE(knee.boneBreakAudio->isPlaying());
  w.seconds(0.3f);
  // The second break falls at 0.3 s and starts the half second anew, so the bone shows until 0.8
  // s. The checks below look at 0.7 s and 0.9 s, on either side of that moment.
  knee.Damage(hit, knee.transform().position());
  EXPECT_EQ(d.listBreakPart, std::vector<std::string>{"LeftKnee"}) << "listed once";
  EXPECT_EQ(w.score().boneBreakScore, 2 * hit) << "a bone broken again scores again";
  w.seconds(0.4f);
  EXPECT_TRUE(knee.boneSpite->activeSelf()) << "0.7 s after the first, 0.4 s after the second";
  w.seconds(0.2f);
  EXPECT_FALSE(knee.boneSpite->activeSelf());
}

TEST_F(FloatingDoll, OnlyTheFirstBreakOfEachTrunkPartOrTheHeadSlowsTime) {
  int hit = d.tuning.partBreakForce + 5;
  // The place of the hit does not matter in this test, so an empty position is passed.
  d.getPart("LeftArm").Damage(hit, {});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "a limb does not slow time";
  d.getPart("Hip").Damage(hit, {});
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the hip's bone can break, and slows time";
  w.seconds(1.1f);  // half a game second at half speed
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  d.getPart("Hip").Damage(hit, {});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "not on the second break of the same part";
  // The first break is remembered per part: the hip has used up its own, the head has not.
  d.getPart("Head").Damage(hit, {});
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(FloatingDoll, ATornPartIsReportedOnceScoresAndTakesNoMoreDamage) {
  DollPart& arm = d.getPart("LeftArm");
  int tears = 0;
  arm.OnTear.add([&](DollPart*) { ++tears; });
  // Removing the joint stands for a joint that gave way. The part notices the loss in a later
  // frame, which is why a short wait follows.
  destroy(*arm.partHingeJoint);
  w.seconds(0.05f);
  EXPECT_EQ(tears, 1);
  EXPECT_TRUE(arm.teared);
  EXPECT_EQ(d.listTearedPart, std::vector<std::string>{"LeftArm"});
  EXPECT_EQ(w.score().dismemberScore, 375);
  w.seconds(0.5f);
  EXPECT_EQ(tears, 1) << "reported once";
  int64_t before = w.score().totalScore;
  // 500 must change neither the score nor the list of broken parts.
  arm.Damage(500, arm.transform().position());
  EXPECT_EQ(w.score().totalScore, before) << "a torn part ignores hazards' hits too";
  EXPECT_TRUE(d.listBreakPart.empty());

  destroy(*d.getPart("RightArm").partHingeJoint);
  w.seconds(0.05f);
  // The second arm brings 450 where the first brought 375, so the sum is 825.
  EXPECT_EQ(w.score().dismemberScore, 375 + 450);
}

// Targets are degrees from the standing pose; the hinge counts from where the part was at the
// launch, and the spring brings the part there.
TEST_F(FloatingDoll, ASpringTurnsThePartToItsTargetOrHoldsItWhereItIsAndATornPartHasNone) {
  w.gc->State(GAMESTATE::POSTGAME);  // the reflexes set no springs of their own from here on
  DollPart& knee = d.getPart("RightKnee");
  HingeJoint& hinge = *knee.partHingeJoint;
  knee.SetSpring(4000, 80, -60);
  EXPECT_TRUE(hinge.useSpring());
  EXPECT_FLOAT_EQ(hinge.spring().spring, 4000);
  EXPECT_FLOAT_EQ(hinge.spring().damper, 80);
  // SetSpring subtracts the launch angle from the target. For a knee launched at 20 degrees, a
  // target of -60 becomes -80 on the hinge, and -80 + 20 is -60 again.
  EXPECT_NEAR(hinge.spring().targetPosition + knee.jointAngleOffset, -60, 1e-3);
  float before = hinge.angle() + knee.jointAngleOffset;
  w.seconds(3);
  EXPECT_NEAR(hinge.angle() + knee.jointAngleOffset, -60, 3) << "the knee has bent to the target from " << before;

  DollPart& elbow = d.getPart("LeftHand");
  HingeJoint& elbowHinge = *elbow.partHingeJoint;
  // Switched off first, so the check below shows that SetSpring itself turns the spring on.
  elbowHinge.setUseSpring(false);
  float here = elbowHinge.angle();
  elbow.SetSpring(4000, 80);
  EXPECT_TRUE(elbowHinge.useSpring());
  // Without a target the angle is taken in the hinge's own count, so no jointAngleOffset is added
  // here.
  EXPECT_NEAR(elbowHinge.spring().targetPosition, here, 1e-3) << "the target is the present angle";
  elbow.rigidbody->setAngularVelocity({0, 0, 8});
  w.seconds(3);
  EXPECT_NEAR(elbowHinge.angle(), here, 4) << "held where it was against a spin";

  DollPart& arm = d.getPart("RightArm");
  destroy(*arm.partHingeJoint);
  w.seconds(0.05f);
  ASSERT_TRUE(arm.teared);
  // Both forms, with and without a target, must cope with a joint that is gone and must not create
  // a new one.
  arm.SetSpring(10, 0, 45);
  arm.SetSpring(10, 0);
  EXPECT_FALSE(arm.partHingeJoint) << "a torn part gets no joint back";
  EXPECT_EQ(arm.object().getComponent<HingeJoint>(), nullptr);
}

TEST_F(FloatingDoll, ATearBleedsFromThePartItHungFrom) {
  DollPart& hand = d.getPart("RightHand");
  destroy(*hand.partHingeJoint);
  // A spurt stays in the list for many frames. Collecting instance ids counts it once however
  // often it is seen.
  std::set<uint64_t> spurts;
  w.engine.runFrames(1);
  w.engine.runFrames(1);  // the tear is seen in the frame after the joint went
  // The third child of the arm, the "BloodPoint" marker. It is read after the frames have run,
  // because the arm keeps moving.
  Vec3 from = d.getPart("RightArm").transform().child(2).position();
  ASSERT_FALSE(w.particles->instantiatedPaticles.empty());
  EXPECT_LT(Vec3::distance(w.particles->instantiatedPaticles.back()->transform().position(), from), 0.2f)
      << "from where blood leaves the arm the hand hung from";
  // Waits end on frames: at 60 frames a second a spurt comes every third frame, so the stream
  // runs 3.8 s and its last spurt goes a second later.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    // Looking after each single frame makes sure no spurt comes and goes unseen. 300 frames are 5
    // s, more than the 3.8 s of the stream plus the last spurt's one second.
    w.engine.runFrames(1);
    // Entries may be empty once their object is gone, so the pointer is tested before the name is
    // read.
    for (auto& p : w.particles->instantiatedPaticles)
      if (p && p->name() == "DollBloodTear") spurts.insert(p->instanceId());
  }
  // Exact arithmetic would give 3 / 0.04 = 75; the rounded sum allows one step more. 76 spurts at
  // three frames apiece are 228 frames, or 3.8 s.
  EXPECT_EQ(spurts.size(), 76u) << "summed in single precision, 3 s of 0.04 s steps give 76";
  int alive = 0;
  for (auto& p : w.particles->instantiatedPaticles) alive += p && p->name() == "DollBloodTear";
  EXPECT_EQ(alive, 0) << "the stream has ended; spurts " << spurts.size();
}

TEST_F(FloatingDoll, TheHipNeverTears) {
  DollPart& hip = d.getPart("Hip");
  EXPECT_TRUE(hip.teared);
  // The listener would catch a report sent in any frame of the half second that follows.
  int tears = 0;
  hip.OnTear.add([&](DollPart*) { ++tears; });
  w.seconds(0.5f);
  EXPECT_EQ(tears, 0);
}

TEST_F(FloatingDoll, ATornHeadSilencesTheScreamForGood) {
  // The scream has to be running first, or its silence after the tear would show nothing.
  d.Scream(1);
  EXPECT_TRUE(d.scream->isPlaying());
  destroy(*d.getPart("Head").partHingeJoint);
  w.seconds(0.05f);
  EXPECT_FALSE(d.scream->isPlaying());
  // Losing the head must not just stop the current sound but also block later calls.
  d.Scream(1);
  EXPECT_FALSE(d.scream->isPlaying());
  EXPECT_EQ(d.state, DOLL_SIMULATE_STATE::RELAX) << "a doll without its head goes limp";
}

TEST_F(FloatingDoll, HitsOnTheHeadAndChestCryOutWhenSoundIsOn) {
  // minDamage + 1 is the smallest hit that counts, so the hand's silence comes from the part and
  // not from too weak a hit.
  d.getPart("LeftHand").Damage(d.tuning.minDamage + 1, {});
  EXPECT_FALSE(d.ouch->isPlaying());
  d.getPart("Chest").Damage(d.tuning.minDamage + 1, {});
  EXPECT_TRUE(d.ouch->isPlaying());
  // Stopped by hand, so that a cry found below could only come from the new hit.
  d.ouch->stop();
  Prefs::shared().setInt("Sound", 0);
  d.getPart("Head").Damage(d.tuning.minDamage + 1, {});
  EXPECT_FALSE(d.ouch->isPlaying());
  EXPECT_FALSE(d.getPart("Head").hitAudio->isPlaying()) << "the Sound setting silences every doll sound";
  d.Scream(1);
  EXPECT_FALSE(d.scream->isPlaying());
  // The setting is shared, not part of the doll. With it back at 1, the last check depends on
  // allowSound alone.
  Prefs::shared().setInt("Sound", 1);
  d.allowSound = false;
  d.getPart("Head").Damage(d.tuning.minDamage + 1, {});
  EXPECT_FALSE(d.ouch->isPlaying());
}

TEST_F(FloatingDoll, PointsCountOnlyDuringTheRun) {
  // Leaves the run before the hit: the score stays at 0 while the list of broken parts is still
  // filled.
  w.gc->State(GAMESTATE::POSTGAME);
  d.getPart("Head").Damage(d.tuning.partBreakForce + 1, {});
  EXPECT_EQ(w.score().totalScore, 0);
  EXPECT_EQ(d.listBreakPart, std::vector<std::string>{"Head"}) << "the doll still keeps its record";
}

}  // namespace
}  // namespace tumble::test
