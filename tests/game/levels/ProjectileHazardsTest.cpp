/*
 * Runs arrows, blades, turrets, showers, meteors and blasts against a floating doll in a simulated
 * scene and checks what they hit, hurt, push and destroy. Each scene test builds its own stage,
 * places or fires a hazard relative to the hip or a wall, steps the engine, then reads scores,
 * velocities, joints and live object counts. Stepping matters: where the instant of firing or
 * impact counts, the tests advance one frame at a time, while plain counts use whole seconds.
 * Objects expected to destroy themselves are held through Ref, which reads false once they are
 * gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/InRun.h"
#include "game/kits/Bomb.h"
#include "game/levels/Arrow.h"
#include "game/levels/ArrowShower.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/BladeTurret.h"
#include "game/levels/ExplodingBlade.h"
#include "game/levels/Explosive.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/Meteor.h"
#include "game/levels/MeteorShower.h"
#include "game/levels/PropTemplates.h"
#include "tests/game/levels/SpaceDoll.h"

namespace tumble::test {
namespace {

// Adds a live-object count and scenery to the doll's scene. Since count() sees only objects that
// still exist, an unchanged total means both that nothing new was fired and that nothing fired
// earlier was destroyed.
struct ProjectileStage : SpaceDoll {
  template <class T>
  size_t count() {
    return engine.scenes().findObjectsOfType<T>().size();
  }
  // The wall gets a collider and no Rigidbody, so whatever sticks to it has no body to join and
  // must be fixed to the world. It is 4 deep in z.
  SceneObject& wall(Vec2 center, Vec2 size) {
    SceneObject& o = SceneObject::create("Wall");
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
    return o;
  }
};

// Places a template turned by `angle` degrees about z and launches it through whichever projectile
// component it carries; a template with neither comes back unfired. It works on the current
// engine, so a stage must exist first. The returned pointer doesn't track destruction: store it in
// a Ref if the projectile may blow up.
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
  // Three seconds leave time for the whole volley; the two further seconds below would expose an
  // eleventh arrow.
  w.seconds(3);
  EXPECT_EQ(w.count<Arrow>(), 10u);
  EXPECT_GT(w.score().damageScore, 0) << "the arrows hit the doll";
  w.seconds(2);
  EXPECT_EQ(w.count<Arrow>(), 10u) << "spent until the next run";

  auto* turret = w.engine.scenes().findObjectsOfType<ArrowTurret>()[0];
  // Resetting is checked by its state alone: the turret is armed again and its count is back at
  // 10, with no second volley run.
  turret->ResetObject();
  EXPECT_TRUE(turret->canAttack);
  EXPECT_EQ(turret->arrowCount, 10);
}

// Every shot of a volley: where and how it was fired, and which doll part it was aimed at then.
struct Shot {
  Vec3 at, barrel, aimer;
  // Degrees about z as read back from the dart's rotation, so the same direction may appear a full
  // turn away from what atan2 gives.
  float angle;
  /// Where each part of the doll was as the shot was fired.
  std::map<std::string, Vec3> parts;
  bool aimedAt(const std::string& part) const;
};

// The degrees an aimer at `from` turns to face `to`.
float aimAngle(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }

// True if the shot's angle matches the direction from the aimer to the part within 0.05 degrees.
// With the aimer at (0, 0) and the part at (6, 4) the expected angle is about 33.7. deltaAngle
// takes the short way round, so 359.99 and -0.01 agree. The part's name must be in the map, as
// at() throws otherwise.
bool Shot::aimedAt(const std::string& part) const {
  return std::fabs(math::deltaAngle(aimAngle(aimer, parts.at(part)), angle)) < 0.05f;
}

TEST(ProjectileHazards, TheBladeTurretFiresItsCountAtThePartThatCameInFollowingItShotByShot) {
  ProjectileStage w;
  // Inert darts in place of blades: each stays where and as it was fired.
  w.engine.templates().add("Dart", {}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    return SceneObject::create("Dart", parent);
  });
  Vec3 hip = w.part("Hip").transform().position();
  SceneObject& prop = *w.engine.templates().instantiate("prop1", hip + Vec3{-6, -4, 0});
  BladeTurret& turret = *prop.getComponent<BladeTurret>();
  ASSERT_EQ(turret.arrowCount, 4);
  // Swapped before the first frame runs, so that even the first shot is a dart.
  turret.arrowTemplate = "Dart";
  // The doll drifts up, so every shot must be aimed anew.
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({0, 4, 0});
  std::vector<Shot> shots;
  // Takes the darts beyond those already recorded as new, which relies on new roots being appended
  // and no dart being destroyed. It must run after every frame in which a shot's aim matters: at
  // speed 4 a part moves about 0.07 units a frame, so a late sample would no longer match the
  // angle fired.
  auto record = [&] {
    std::vector<SceneObject*> darts;
    for (auto& root : w.engine.scenes().active().roots())
      if (root->name() == "Dart") darts.push_back(root.get());
    for (size_t i = shots.size(); i < darts.size(); ++i) {
      Shot shot{darts[i]->transform().position(), turret.barrel->transform().position(),
                turret.aimer->transform().position(), darts[i]->transform().eulerAngles().z, {}};
      for (auto& p : w.doll().partOrder) shot.parts[p->object().name()] = p->transform().position();
      shots.push_back(shot);
    }
  };
  for (int f = 0; f < 60 * 3; ++f) {
    w.engine.runFrames(1);
    record();
  }
  // An assertion that stops the test, because shots[3] is read below.
  ASSERT_EQ(shots.size(), 4u) << "one volley of the template's count";
  // One part, the one that came in first, is aimed at where it is at every shot.
  std::vector<std::string> followed;
  // Keeps only the parts that all four shots point at. One shot may line up with several parts by
  // chance, so the list may hold more than one name, but it must not be empty.
  for (auto& p : w.doll().partOrder) {
    const std::string& name = p->object().name();
    if (std::all_of(shots.begin(), shots.end(), [&](const Shot& s) { return s.aimedAt(name); }))
      followed.push_back(name);
  }
  EXPECT_FALSE(followed.empty()) << "each shot aimed anew at one part";
  for (const Shot& s : shots) EXPECT_LT(Vec3::distance(s.at, s.barrel), 0.01f) << "fired from the barrel";
  EXPECT_GT(shots[3].angle, shots[0].angle + 1) << "the target rose between the shots";

  DollPart& head = w.part("Head");
  Collider& headCollider = *head.object().getComponent<Collider>();
  // The trigger is called by hand, so the head counts as coming in wherever it floats.
  turret.onTriggerEnter(headCollider);
  w.seconds(2);
  record();
  EXPECT_EQ(shots.size(), 4u) << "spent until it is re-armed";
  turret.allowShoot();
  SceneObject& stone = SceneObject::create("Stone");
  // The stone comes between re-arming and the head on purpose: had it used up the volley, the
  // head's entry below would fire nothing.
  turret.onTriggerEnter(stone.addComponent<BoxCollider>(Vec3{1, 1, 1}));
  w.seconds(1);
  record();
  EXPECT_EQ(shots.size(), 4u) << "what is not a doll part wakes nothing";
  turret.onTriggerEnter(headCollider);
  // Stepped frame by frame again, since the aim of these four shots is checked too.
  for (int f = 0; f < 60 * 2; ++f) {
    w.engine.runFrames(1);
    record();
  }
  ASSERT_EQ(shots.size(), 8u) << "re-armed, the next part to come in gets a volley of its own";
  for (size_t i = 4; i < 8; ++i) EXPECT_TRUE(shots[i].aimedAt("Head"));
}

TEST(ProjectileHazards, TheArrowShowerFiresTwoArrowsAWaveAcrossItsStripAlongItsUpAxis) {
  ProjectileStage w;
  DollPart& hip = w.part("Hip");
  ArrowShowerDef def;
  def.angle = 90;  // its right axis points up the world, its up axis to the left
  // Counts waves, not arrows: 3 waves of 2 make the 6 arrows expected below.
  def.arrowCount = 3;
  def.delayShoot = 0.5f;
  def.shootRange = 2;
  // Turned by 90 degrees, a local (x, y) becomes (-y, x), so (0, -20) lands at (20, 0). With the
  // strip 20 to the left of the hip, the trigger is centred on the hip, while the arrows fly left,
  // away from the doll.
  def.triggerCenter = {0, -20};  // 20 to the right of the strip in the world: where the doll floats
  def.triggerSize = {12, 12};
  Vec3 at = hip.transform().position() + Vec3{-20, 0, 0};
  SceneObject& strip = buildArrowShower(nullptr, def);
  strip.transform().setPosition(at);
  ArrowShower& shower = *strip.getComponent<ArrowShower>();
  auto arrows = [&] { return w.engine.scenes().findObjectsOfType<Arrow>(); };
  w.engine.runFrames(2);
  EXPECT_FALSE(shower.canAttack);
  EXPECT_EQ(arrows().size(), 2u) << "the first wave at once";
  w.seconds(0.5f);
  EXPECT_EQ(arrows().size(), 4u);
  w.seconds(0.5f);
  EXPECT_EQ(arrows().size(), 6u);
  // Waves come at about 0, 0.5 and 1 second; another 1.5 seconds would show a fourth.
  w.seconds(1.5f);
  EXPECT_EQ(arrows().size(), 6u) << "three waves, then spent";
  std::set<float> across;
  for (Arrow* a : arrows()) {
    EXPECT_TRUE(a->flying);
    EXPECT_LT(Vec3::distance(a->shootVector, Vec3{-1, 0, 0}), 1e-3f) << "along the strip's up axis";
    // Fired from the strip (offset across it) and flown straight along that axis since.
    Vec3 from = a->transform().position();
    EXPECT_NEAR(from.z, at.z, 1e-3f);
    // The strip's right axis points up, so the spread shows in y, and shootRange reaches 2 to
    // either side of the centre.
    EXPECT_LE(std::fabs(from.y - at.y), def.shootRange + 1e-3f);
    EXPECT_LT(from.x, at.x);
    across.insert(from.y);
  }
  // Five different places out of six arrows leaves room for one coincidence.
  EXPECT_GE(across.size(), 5u) << "each arrow draws its own place on the strip";

  Collider& hipCollider = *hip.object().getComponent<Collider>();
  shower.onTriggerEnter(hipCollider);
  w.seconds(0.1f);
  EXPECT_EQ(arrows().size(), 6u) << "not re-armed yet";
  shower.allowShoot();
  shower.onTriggerEnter(hipCollider);
  w.seconds(0.1f);
  EXPECT_EQ(arrows().size(), 8u) << "re-armed, a part coming in starts the next volley";
}

// An arrow (speed 40) or a blade (28) hurts the part it sticks in by its speed times the part's
// multiplier, fractions dropped; the doll stops dead, then takes the projectile's push along its path.
TEST(ProjectileHazards, AProjectileThroughTheDollStopsItHurtsThePartAndPushesItAlongItsPath) {
  struct Case {
    const char* templ;
    float speed, push;
  };
  for (Case c : {Case{"Arrow", 40, 300}, Case{"ExplodingBlade", 28, 200}}) {
    SCOPED_TRACE(c.templ);
    ProjectileStage w;
    Doll& doll = w.doll();
    DollPart& hip = w.part("Hip");
    for (auto& p : doll.partOrder) p->rigidbody->setVelocity({0, 6, 0});
    Vec3 at = hip.transform().position() + Vec3{-4, 0, 0};
    at.y += 6.0f / 60;  // where the hip will be
    SceneObject* shot = shootFrom(c.templ, at);
    Rigidbody* shotBody = shot->getComponent<Rigidbody>();
    Collider* shotCollider = shot->getComponent<Collider>();
    // Stops on the frame the damage is scored, or gives up after 30 frames.
    for (int f = 0; f < 30 && w.score().damageScore == 0; ++f) w.engine.runFrames(1);
    FixedJoint* joint = shot->getComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    // A null body would mean the projectile is fixed to the world instead of a part.
    ASSERT_NE(joint->connectedBody(), nullptr);
    DollPart* struck = joint->connectedBody()->object().getComponent<DollPart>();
    ASSERT_NE(struck, nullptr) << "stuck in a part of the doll";
    EXPECT_EQ(w.score().damageScore, static_cast<int64_t>(c.speed * struck->partDamageMulti));
    for (auto& p : doll.partOrder)
      EXPECT_TRUE(PhysicsWorld::current().isIgnoring(*shotCollider, *p->object().getComponent<Collider>()))
          << p->object().name() << " ignores the projectile";
    w.engine.runFrames(1);
    // Summed over the projectile and every part, because forces passed through the joints between
    // them cancel out. What remains is the push from outside: 300 within 9 for the arrow, 200
    // within 6 for the blade.
    Vec3 momentum = shotBody->velocity() * shotBody->mass();
    for (auto& p : doll.partOrder) momentum += p->rigidbody->velocity() * p->rigidbody->mass();
    EXPECT_NEAR(momentum.x, c.push, 0.03f * c.push) << "the push along the path";
    EXPECT_NEAR(momentum.y, 0, 0.03f * c.push) << "the rise was stopped first";
  }
}

TEST(ProjectileHazards, AStuckBladeBlowsUpASecondLaterAndSlowsTimeOnlyWhenThePlayerWantsIt) {
  for (bool slow : {true, false}) {
    SCOPED_TRACE(slow ? "slow motion on" : "slow motion off");
    ProjectileStage w;
    PlayerPersistentData::Slow(slow);
    DollPart& hip = w.part("Hip");
    Ref<SceneObject> blade = shootFrom("ExplodingBlade", hip.transform().position() + Vec3{-3, 0, 0});
    for (int f = 0; f < 30 && w.score().damageScore == 0; ++f) w.engine.runFrames(1);
    ASSERT_GT(w.score().damageScore, 0);
    ASSERT_TRUE(blade);
    // Measured in game time, so the one-second fuse reads the same at either time scale. The limit
    // of 3 ends the loop if the blade never goes off.
    float stuckAt = Time::time();
    while (blade && Time::time() - stuckAt < 3) w.engine.runFrames(1);
    EXPECT_FALSE(blade);
    EXPECT_NEAR(Time::time() - stuckAt, 1, 0.05f) << "a second of game time after it stuck";
    EXPECT_EQ(w.particles->instantiatedPaticles.empty(), false) << "the blast shows its effect";
    EXPECT_FLOAT_EQ(Time::timeScale(), slow ? 0.5f : 1.0f);
  }
}

TEST(ProjectileHazards, AnArrowSticksInAWallWithAThudAndABladeBurstsOnIt) {
  ProjectileStage w;
  // 22050 samples at 22050 a second last one second. The arrow covers the 9 units to the wall's
  // face in about 0.23 seconds, so the thud is still playing at the half-second check.
  auto clip = std::make_shared<AudioClip>("ArrowHit", 22050, 1, std::vector<int16_t>(22050, 1000));
  w.engine.resources().add<AudioClip>("ArrowHit", clip);
  w.wall({40, 100}, {2, 10});
  SceneObject* arrowObject = shootFrom("Arrow", {30, 100, 0});
  Arrow& arrow = *arrowObject->getComponent<Arrow>();
  w.seconds(0.5f);
  EXPECT_FALSE(arrow.flying);
  EXPECT_FALSE(arrow.canAttach);
  EXPECT_NEAR(arrow.transform().position().x, 39, 1.0);
  FixedJoint* joint = arrowObject->getComponent<FixedJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), nullptr) << "fixed to the world";
  EXPECT_TRUE(arrow.arrowAudio->isPlaying());
  w.seconds(1);
  EXPECT_NEAR(arrow.transform().position().x, 39, 1.0) << "it stays where it stuck";

  // Four units above the stuck arrow, yet still level with the wall, which spans y from 95 to 105.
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
  // Without gravity the bomb stays at the arrow's height until it is hit.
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
  // The hip's centre is 0.9 away, beyond this radius, so reach has to be judged by the part's
  // collider and not its centre.
  e.blastDef.blowRadius = 0.6f;
  e.blastDef.blowForce = 60;
  near.getComponent<Rigidbody>()->setUseGravity(false);
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({0, 5, 0});
  // Called directly and read with no frame in between, so the velocities are exactly what the
  // blast left, before joints pass any of it on.
  e.BlowUp();
  EXPECT_NEAR(hip.rigidbody->velocity().x, 60 / hip.rigidbody->mass(), 1e-3);
  EXPECT_NEAR(hip.rigidbody->velocity().y, 0, 1e-3) << "the doll was stopped first";
  EXPECT_EQ(w.part("Head").rigidbody->velocity(), Vec3{}) << "out of reach, only stopped";

  w.engine.runFrames(1);
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({});
  SceneObject& wide = *w.engine.templates().instantiate("TNTS", hip.transform().position() + Vec3{0, -3, 0});
  Explosive& big = *wide.getComponent<Explosive>();
  big.blastDef.blowRadius = 20;
  big.blastDef.blowForce = 60;
  big.BlowUp();
  // Every part in range is one push of 60 (the first part found pushes the hip for the doll).
  float momentum = 0;
  // Adds up lengths, not vectors, since the parts are thrown in different directions and opposite
  // pushes would cancel. Ten parts, for example, would give 600.
  for (auto& p : w.doll().partOrder) momentum += p->rigidbody->velocity().length() * p->rigidbody->mass();
  EXPECT_NEAR(momentum, 60.0f * static_cast<float>(w.doll().partOrder.size()), 0.05f);
}

TEST(ProjectileHazards, MeteorsFallOnlyWhileARunIsSimulated) {
  ProjectileStage w;
  w.gc->State(GAMESTATE::PREGAME_READY);
  MeteorShowerDef def;
  def.numSpawn = 2;
  // The wide bounds and the height of 300 spread the meteors out and keep them clear of the doll,
  // so they stay alive to be counted.
  def.boundLeft = -300;
  def.boundRight = 300;
  SceneObject& shower = buildMeteorShower(nullptr, def);
  shower.transform().setPosition({0, 300, 0});
  InRun::hand(shower, w.gc);
  w.seconds(3);
  EXPECT_EQ(w.count<Meteor>(), 0u);
  w.gc->State(GAMESTATE::SIMULATING);
  w.seconds(3);
  size_t fallen = w.count<Meteor>();
  // At least two waves of numSpawn meteors.
  EXPECT_GE(fallen, 4u);
  w.gc->State(GAMESTATE::POSTGAME);
  w.seconds(3);
  EXPECT_EQ(w.count<Meteor>(), fallen);
  w.gc->State(GAMESTATE::SIMULATING);
  w.seconds(2);
  EXPECT_GT(w.count<Meteor>(), fallen) << "and again in the next run";
}

TEST(ProjectileHazards, AMeteorBurstsOnWhateverItTouches) {
  ProjectileStage w;
  w.wall({0, 200}, {10, 1});
  Ref<SceneObject> meteor = w.engine.templates().instantiate("Meteor", {0, 202, 0});
  meteor->getComponent<Rigidbody>()->setVelocity({0, -5, 0});
  w.seconds(1);
  EXPECT_FALSE(meteor);
}

TEST(ProjectileHazards, AMeteorsBurstIsABlastThatThrowsTheDollAwayAndShowsBothEffects) {
  ProjectileStage w;
  DollPart& hip = w.part("Hip");
  const Vec3 at = hip.transform().position();
  // Below the doll, out of its reach, a slab the meteor meets 3 units under the hip: well inside
  // its blast of 4.5, and too slow a touch for the crate's rule to set anything off.
  w.wall({at.x, at.y - 4.4f}, {6, 1});
  for (auto& p : w.doll().partOrder) p->rigidbody->setVelocity({});
  // The slab's top is 3.9 under the hip and the meteor starts 2.6 under it. Meeting the slab 3
  // under the hip means falling 0.4, about 12 frames at speed 2, well within the 60 allowed.
  Ref<SceneObject> meteor = w.engine.templates().instantiate("Meteor", at + Vec3{0, -2.6f, 0});
  meteor->getComponent<Rigidbody>()->setUseGravity(false);
  meteor->getComponent<Rigidbody>()->setVelocity({0, -2, 0});
  std::set<std::string> effects;
  for (int f = 0; f < 60 && meteor; ++f) {
    w.engine.runFrames(1);
    // Names are collected on every frame, so an effect that ends early is still noticed.
    for (auto& e : w.particles->instantiatedPaticles)
      if (e) effects.insert(e->name());
  }
  ASSERT_FALSE(meteor) << "it burst on the slab";
  EXPECT_TRUE(effects.count("MeteorParticle")) << "the meteor's own effect";
  EXPECT_TRUE(effects.count("ExplodeParticle")) << "and the blast's";
  // Stopped and thrown by the hip, straight up away from the burst, by the meteor's 120.
  EXPECT_GT(hip.rigidbody->velocity().y, 0.8f * 120 / hip.rigidbody->mass()) << "thrown away from the burst";
  // The sideways speed may reach 35 percent of the full push, as the joints swing the hip once it
  // is thrown.
  EXPECT_NEAR(hip.rigidbody->velocity().x, 0, 0.35f * 120 / hip.rigidbody->mass());
}

TEST(ProjectileHazards, AnExplosiveGoesOffOnlyAboveItsTriggerSpeed) {
  struct Case {
    float speedSum, trigger;
    bool goes;
  };
  // The rows pin down the limit: against a trigger of 12, a sum of 12.9 is not enough but 13.0 is,
  // so passing the trigger by a fraction doesn't count. With a trigger of 0, resting contact at 0
  // stays quiet and 1 sets it off.
  for (Case c : {Case{12.9f, 12, false}, Case{13.0f, 12, true}, Case{0, 0, false}, Case{1, 0, true}})
    EXPECT_EQ(Explosive::setsOff(c.speedSum, c.trigger), c.goes) << c.speedSum << " vs " << c.trigger;
}

}  // namespace
}  // namespace tumble::test
