/*
 * Changes the physics world while it is running: bodies switch between kinematic and dynamic,
 * colliders come and go, shapes are scaled, and whole scenes are unloaded. Each test makes its
 * change, steps on, and then judges the result by where things come to rest or by which events a
 * Listener heard. Destroyed parts leave only at the end of a frame, so steps have to follow a
 * destroy before its effect can be checked.
 */
#include "PhysicsFixture.h"
#include "engine/core/Scenes.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"

namespace tumble::test {
namespace {

using WorldLifecycleTest = PhysicsTest;

TEST_F(WorldLifecycleTest, AFlyingTriggerEntersAWallThenSticksAsASolidBody) {
  SceneObject& w = wall("Wall", {5, 0, 0}, {1, 4, 4});
  BodyDef kin;
  kin.isKinematic = true;
  SceneObject& arrow = box("Arrow", {0, 0, 0}, {0.6f, 0.1f, 0.1f}, kin);
  auto& collider = *arrow.getComponent<BoxCollider>();
  collider.setTrigger(true);
  auto& heard = arrow.addComponent<Listener>();
  // Flown by its Transform, as projectiles are.
  for (int i = 0; i < 60 && heard.count("trigger enter") == 0; ++i) {
    arrow.transform().setPosition(arrow.transform().position() + Vec3{0.2f, 0, 0});
    steps(1);
  }
  ASSERT_EQ(heard.count("trigger enter"), 1);
  EXPECT_EQ(heard.first("trigger enter")->other, "Wall");
  EXPECT_LT(arrow.transform().position().x, 4.8f);
  // It sticks: solid, dynamic, held by a joint to the world, and no longer touching the wall.
  collider.setTrigger(false);
  body(arrow).setIsKinematic(false);
  // The arrow is now solid and its tip is inside the wall. Without this the contact would push it
  // out and report an enter event.
  Physics::ignoreCollision(collider, *w.getComponent<BoxCollider>());
  // With no connected body given, the joint fixes the arrow to the world at its present place.
  arrow.addComponent<FixedJoint>();
  float x = arrow.transform().position().x;
  seconds(1);
  EXPECT_NEAR(arrow.transform().position().x, x, 0.01f);
  EXPECT_NEAR(arrow.transform().position().y, 0.0f, 0.01f) << "held against gravity";
  EXPECT_EQ(heard.count("enter"), 0);
  EXPECT_EQ(heard.count("trigger exit"), 1) << "its trigger overlap ended when it turned solid";
}

TEST_F(WorldLifecycleTest, CollidersJoinAndLeaveABodyAtRunTime) {
  ground();
  BodyDef def;
  // Gravity stays off until the leg is in place, so the car keeps its starting height of 3
  // meanwhile.
  def.useGravity = false;
  SceneObject& car = box("Car", {0, 3, 0}, {1, 1, 1}, def);
  SceneObject& leg = SceneObject::create("Leg", &car.transform());
  leg.transform().setLocalPosition({0, -1.5f, 0});
  steps(1);
  // The leg is 2 high and centred 1.5 below the car's centre, so it reaches from 0.5 to 2.5 below
  // it. It belongs to the car's body because that is found through the parent.
  auto& extra = leg.addComponent<BoxCollider>(Vec3{0.5f, 2, 0.5f});
  EXPECT_EQ(extra.attachedRigidbody(), &body(car));
  body(car).setUseGravity(true);
  seconds(2);
  EXPECT_NEAR(car.transform().position().y, 2.5f, 0.05f) << "standing on its new leg, 2.5 below its centre";
  // Only the collider goes, not the leg object. The car may have come to rest by now, so losing
  // its support must set it moving again.
  destroy(extra);
  seconds(2);
  EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f) << "without the leg it lands on its box";
}

TEST_F(WorldLifecycleTest, ScaledAndResizedShapesTakeEffect) {
  ground();
  SceneObject& rock = ball("Rock", {0, 3, 0}, 0.5f);
  rock.transform().setLocalScale({2, 2, 2});
  seconds(2);
  EXPECT_NEAR(rock.transform().position().y, 1.0f, 0.05f) << "scaled after creation: radius 1";
  // The scale of 2 still applies, so a radius of 1 becomes 2 in the world.
  rock.getComponent<SphereCollider>()->setRadius(1.0f);
  // A body at rest may be asleep, and would then not react to its larger shape.
  body(rock).wakeUp();
  seconds(2);
  EXPECT_NEAR(rock.transform().position().y, 2.0f, 0.1f) << "resized: radius 2 pushes it up";
}

TEST_F(WorldLifecycleTest, RemovingTheBodyLeavesItsCollidersAsScenery) {
  SceneObject& platform = box("Platform", {0, 0, 0}, {4, 1, 4});
  body(platform).setUseGravity(false);
  SceneObject& crate = box("Crate", {0, 2, 0});
  steps(1);
  // Only the Rigidbody component is destroyed. The collider stays with its top at y = 0.5, where a
  // crate of half size 0.5 rests at 1.0.
  destroy(*platform.getComponent<Rigidbody>());
  seconds(2);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "the platform is fixed scenery now";
  EXPECT_EQ(platform.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(WorldLifecycleTest, UnloadingASceneInTheMiddleOfContactsAndJointsIsClean) {
  engine.scenes().registerScene("level", [this](Scene&) {
    ground();
    SceneObject& a = box("A", {0, 0.5f, 0});
    SceneObject& b = box("B", {0, 1.5f, 0});
    JointDef j;
    // The joint ties the upper box to the lower one, so unloading has to take down a joint along
    // with both of its bodies.
    j.connectedBody = &body(a);
    b.addComponent<FixedJoint>(j);
    b.addComponent<Listener>();
    SceneObject& zone = wall("Zone", {0, 1, 0}, {3, 3, 3});
    zone.getComponent<BoxCollider>()->setTrigger(true);
    zone.addComponent<Listener>();
  });
  engine.scenes().registerScene("empty", [](Scene&) {});
  engine.scenes().load("level");
  steps(30);
  EXPECT_GT(world().stepCount(), 0u);
  engine.scenes().load("empty");
  steps(2);
  // The radius of 5 would reach the ground and both boxes, so an empty answer means the whole
  // level has gone.
  EXPECT_TRUE(Physics::overlapSphere({0, 1, 0}, 5).empty());
  engine.scenes().load("level");
  steps(30);
  // Box A's top is 0.5 below this centre and so outside the radius of 0.2. Exactly two also shows
  // that nothing is left over from the first load.
  EXPECT_EQ(Physics::overlapSphere({0, 1.5f, 0}, 0.2f).size(), 2u) << "B and the zone";
}

}  // namespace
}  // namespace tumble::test
