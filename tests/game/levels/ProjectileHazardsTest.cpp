/*
 * Arrows, blades, meteors and explosives are tested in a SpaceDoll scene, where a doll and free
 * space are at hand. Tests that need no doll place their objects at heights of 100 or more. Most
 * spawn a template, let it fly for a while and then check which objects survive. The blast test
 * instead calls BlowUp directly and reads velocities before another frame can change them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/kits/Bomb.h"
#include "game/levels/Arrow.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/ExplodingBlade.h"
#include "game/levels/Explosive.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/Meteor.h"
#include "game/levels/MeteorShower.h"
#include "game/levels/PropTemplates.h"
#include "tests/game/levels/SpaceDoll.h"

namespace tumble::test {
namespace {

struct ProjectileStage : SpaceDoll {
  template <class T>
  size_t count() {
    return engine.scenes().findObjectsOfType<T>().size();
  }
  // The z size of 4 gives the wall depth on both sides of the plane z = 0 in which the projectiles
  // fly.
  SceneObject& wall(Vec2 center, Vec2 size) {
    SceneObject& o = SceneObject::create("Wall");
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
    return o;
  }
};

// Instantiating does not launch anything; shoot() does, on whichever of the two components the
// template has. The templates come from the current engine, so a stage must exist first. At angle
// 0 the shot travels towards positive x.
SceneObject* shootFrom(const char* templ, Vec3 at, float angle = 0) {
  SceneObject* o = Engine::current().templates().instantiate(templ, at, Quat::fromZ(angle));
  if (auto* a = o->getComponent<Arrow>()) a->shoot();
  if (auto* b = o->getComponent<ExplodingBlade>()) b->shoot();
  return o;
}

TEST(ProjectileHazards, ATurretFiresTenArrowsAtTheFirstPartAndOnlyOncePerRun) {
  ProjectileStage w;
  Vec3 hip = w.part("Hip").transform().position();
  // Every part of the doll is inside the turret's volume from its first step: one volley.
  w.engine.templates().instantiate("prop0", hip + Vec3{-6, -4, 0});
  w.seconds(3);
  EXPECT_EQ(w.count<Arrow>(), 10u);
  EXPECT_GT(w.score().damageScore, 0) << "the arrows hit the doll";
  // The doll is still near the turret, so two more seconds without an eleventh arrow show that the
  // volley is not repeated.
  w.seconds(2);
  EXPECT_EQ(w.count<Arrow>(), 10u) << "spent until the next run";

  auto* turret = w.engine.scenes().findObjectsOfType<ArrowTurret>()[0];
  turret->ResetObject();
  EXPECT_TRUE(turret->canAttack);
  EXPECT_EQ(turret->arrowCount, 10);
}

TEST(ProjectileHazards, AnArrowSticksInAWallWithAThudAndABladeBurstsOnIt) {
  ProjectileStage w;
  // 22050 samples at 22050 per second last one second, so a thud started within the half second
  // below cannot have ended when isPlaying() is checked.
  auto clip = std::make_shared<AudioClip>("ArrowHit", 22050, 1, std::vector<int16_t>(22050, 1000));
  w.engine.resources().add<AudioClip>("ArrowHit", clip);
  w.wall({40, 100}, {2, 10});
  SceneObject* arrowObject = shootFrom("Arrow", {30, 100, 0});
  Arrow& arrow = *arrowObject->getComponent<Arrow>();
  w.seconds(0.5f);
  EXPECT_FALSE(arrow.flying);
  EXPECT_FALSE(arrow.canAttach);
  // The wall is 2 wide around x = 40, so its near face is at 39. The tolerance of 1 leaves room
  // for the arrow's length and for how deep it goes in.
  EXPECT_NEAR(arrow.transform().position().x, 39, 1.0);
  FixedJoint* joint = arrowObject->getComponent<FixedJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), nullptr) << "fixed to the world";
  EXPECT_TRUE(arrow.arrowAudio->isPlaying());
  w.seconds(1);
  EXPECT_NEAR(arrow.transform().position().x, 39, 1.0) << "it stays where it stuck";

  // The wall reaches from y = 95 to 105, so a blade at 104 hits it well above the arrow stuck at
  // 100. The Ref turns false once its object is destroyed, which makes it usable as the check.
  Ref<SceneObject> blade = shootFrom("ExplodingBlade", {30, 104, 0});
  w.seconds(0.5f);
  EXPECT_FALSE(blade) << "a blade that meets scenery blows up at once";
}

TEST(ProjectileHazards, AnArrowIntoAnExplosiveOrABombSetsItOffAndIsGone) {
  ProjectileStage w;
  Ref<SceneObject> crate = w.engine.templates().instantiate("TNTS", {40, 100, 0});
  Ref<SceneObject> arrow = shootFrom("Arrow", {30, 100, 0});
  w.seconds(0.5f);
  EXPECT_FALSE(crate);
  EXPECT_FALSE(arrow);

  SceneObject& bombObject = SceneObject::create("Bomb");
  bombObject.transform().setPosition({40, 120, 0});
  BodyDef body;
  // Without gravity the bomb stays at y = 120, in the arrow's line of flight.
  body.useGravity = false;
  bombObject.addComponent<Rigidbody>(body);
  bombObject.addComponent<BoxCollider>(Vec3{1, 1, 1});
  bombObject.addComponent<Bomb>();
  Ref<SceneObject> bomb = &bombObject;
  arrow = shootFrom("Arrow", {30, 120, 0});
  w.seconds(0.5f);
  EXPECT_FALSE(bomb);
  EXPECT_FALSE(arrow);
}

TEST(ProjectileHazards, ABlastStopsTheDollAndThrowsItByTheHipOncePlusEveryOtherPartInRange) {
  ProjectileStage w;
  DollPart& hip = w.part("Hip");
  // Only the hip within reach: it is the doll's stand-in and is pushed once, not twice.
  SceneObject& near = *w.engine.templates().instantiate("TNTS", hip.transform().position() + Vec3{-0.9f, 0, 0});
  Explosive& e = *near.getComponent<Explosive>();
  e.blowRadius = 0.6f;
  e.blowForce = 60;
  near.getComponent<Rigidbody>()->setUseGravity(false);
  // The upward speed of 5 is there to be removed: if the blast only added its push, the y velocity
  // would still be 5 afterwards.
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({0, 5, 0});
  e.BlowUp();
  // The crate stands to the left of the hip, so the push goes along positive x. A single impulse
  // of 60 on a body at rest gives 60 / mass, and a second push would double it.
  EXPECT_NEAR(hip.rigidbody->velocity().x, 60 / hip.rigidbody->mass(), 1e-3);
  EXPECT_NEAR(hip.rigidbody->velocity().y, 0, 1e-3) << "the doll was stopped first";
  EXPECT_EQ(w.part("Head").rigidbody->velocity(), Vec3{}) << "out of reach, only stopped";

  // Lets the first crate's frame finish, then clears the velocities so that only the second blast
  // enters the sum.
  w.engine.runFrames(1);
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({});
  SceneObject& wide = *w.engine.templates().instantiate("TNTS", hip.transform().position() + Vec3{0, -3, 0});
  Explosive& big = *wide.getComponent<Explosive>();
  big.blowRadius = 20;
  big.blowForce = 60;
  big.BlowUp();
  // Every part in range is one push of 60 (the first part found pushes the hip for the doll).
  float momentum = 0;
  // Adds up magnitudes, so pushes in opposite directions do not cancel. Each push contributes 60,
  // so ten parts, for example, would give 600.
  for (auto& p : w.doll().partOrder) momentum += p->rigidbody->velocity().length() * p->rigidbody->mass();
  EXPECT_NEAR(momentum, 60.0f * static_cast<float>(w.doll().partOrder.size()), 0.05f);
}

TEST(ProjectileHazards, MeteorsFallOnlyWhileARunIsSimulated) {
  ProjectileStage w;
  w.gc->State(GAMESTATE::PREGAME_READY);
  MeteorShowerDef def;
  def.numSpawn = 2;
  // A meteor bursts on contact, so the wide range of -300 to 300 makes it unlikely that two meet
  // and lower the count.
  def.boundLeft = -300;
  def.boundRight = 300;
  buildMeteorShower(nullptr, def).transform().setPosition({0, 300, 0});
  w.seconds(3);
  EXPECT_EQ(w.count<Meteor>(), 0u);
  w.gc->State(GAMESTATE::SIMULATING);
  w.seconds(3);
  size_t fallen = w.count<Meteor>();
  // Four is twice numSpawn, so a single batch of two would not be enough.
  EXPECT_GE(fallen, 4u);
  w.gc->State(GAMESTATE::POSTGAME);
  w.seconds(3);
  // Equality checks both directions: none were added after the run, and the ones already falling
  // were not removed.
  EXPECT_EQ(w.count<Meteor>(), fallen);
  w.gc->State(GAMESTATE::SIMULATING);
  w.seconds(2);
  EXPECT_GT(w.count<Meteor>(), fallen) << "and again in the next run";
}

TEST(ProjectileHazards, AMeteorBurstsOnWhateverItTouches) {
  ProjectileStage w;
  w.wall({0, 200}, {10, 1});
  Ref<SceneObject> meteor = w.engine.templates().instantiate("Meteor", {0, 202, 0});
  // The wall's top is at 200.5 and the meteor starts at 202, so at a speed of 5 it arrives in
  // about 0.3 seconds, well within the second that follows.
  meteor->getComponent<Rigidbody>()->setVelocity({0, -5, 0});
  w.seconds(1);
  EXPECT_FALSE(meteor);
}

TEST(ProjectileHazards, AnExplosiveGoesOffOnlyAboveItsTriggerSpeed) {
  struct Case {
    float speedSum, trigger;
    bool goes;
  };
  // Going over the trigger by a fraction is not enough: 12.9 against 12 does nothing, while 13.0
  // sets it off. A trigger of 0 still needs movement, as a sum of 0 does not fire and 1 does.
  for (Case c : {Case{12.9f, 12, false}, Case{13.0f, 12, true}, Case{0, 0, false}, Case{1, 0, true}})
    EXPECT_EQ(Explosive::setsOff(c.speedSum, c.trigger), c.goes) << c.speedSum << " vs " << c.trigger;
}

}  // namespace
}  // namespace tumble::test
