/*
 * Checks that collision shapes have the size their colliders were given, first through their
 * bounds and then by letting them fall on the ground and reading the height where they stop.
 * Polygon outlines are also probed with downward rays, which show the shape the physics really
 * uses. The shapes of the table share one spot, so each must be gone before the next is made.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"

namespace tumble::test {
namespace {

using ShapeTest = PhysicsTest;

// Each shape dropped on the ground comes to rest with its surface on it: margins do not show.
TEST_F(ShapeTest, EveryShapeRestsWithItsSurfaceOnTheGround) {
  // The collider is added through a function because each type takes different constructor
  // arguments; the rest of the test is then the same for each row.
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
    float restingY;      // centre height at rest
    Vec3 boundsExtents;  // half sizes
  };
  // Constructor sizes are full sizes, while the expected extents are halves. A capsule of radius
  // 0.25 and height 1.5 counts its caps in the height: upright on axis 1 it rests at 0.75, lying
  // along axis 0 at its radius, 0.25.
  std::vector<Case> cases = {
      {"box",
       [](SceneObject& o) {
         o.addComponent<BoxCollider>(Vec3{2, 0.4f, 1});
       },
       0.2f,
       {1, 0.2f, 0.5f}},
      {"thin box",
       [](SceneObject& o) {
         o.addComponent<BoxCollider>(Vec3{1, 0.02f, 1});
       },
       0.01f,
       {0.5f, 0.01f, 0.5f}},
      {"sphere", [](SceneObject& o) { o.addComponent<SphereCollider>(0.3f); }, 0.3f, {0.3f, 0.3f, 0.3f}},
      {"capsule up",
       [](SceneObject& o) { o.addComponent<CapsuleCollider>(0.25f, 1.5f, 1); },
       0.75f,
       {0.25f, 0.75f, 0.25f}},
      {"capsule lying",
       [](SceneObject& o) { o.addComponent<CapsuleCollider>(0.25f, 1.5f, 0); },
       0.25f,
       {0.75f, 0.25f, 0.25f}},
      {"polygon",
       [](SceneObject& o) {
         // The last argument is the depth along z, so a depth of 1 gives a half size of 0.5.
         o.addComponent<PolygonCollider>(std::vector<Vec2>{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, 1.0f);
       },
       0.5f,
       {1, 0.5f, 0.5f}},
  };
  ground();
  BodyDef def;
  // Without this the upright capsule could tip over and come to rest at a different height.
  def.constraints = RigidbodyConstraints::FreezeRotation;
  for (const Case& c : cases) {
    SceneObject& o = SceneObject::create(c.name);
    o.transform().setPosition({0, 2, 0});
    o.addComponent<Rigidbody>(def);
    c.add(o);
    // Read before any step, so the bounds must already be right when the collider has just been
    // added.
    Bounds b = o.getComponent<Collider>()->bounds();
    EXPECT_NEAR(b.extents.x, c.boundsExtents.x, 0.01f) << c.name;
    EXPECT_NEAR(b.extents.y, c.boundsExtents.y, 0.01f) << c.name;
    EXPECT_NEAR(b.extents.z, c.boundsExtents.z, 0.01f) << c.name;
    seconds(2);
    EXPECT_NEAR(o.transform().position().y, c.restingY, 0.02f) << c.name;
    destroy(o);
    // Destruction waits for the end of the frame. This step carries it out, so the next shape does
    // not fall onto this one.
    steps(1);
  }
}

TEST_F(ShapeTest, PolygonTerrainIsConvexAndSaysSoWhenItIsNot) {
  LogCapture log;
  log::setStderr(false);
  SceneObject& hill = SceneObject::create("Hill");
  // The point (0, 0.5) lies above the base from (-2, 0) to (2, 0), which makes a dent. The hull
  // drops it and keeps the other three.
  auto& poly = hill.addComponent<PolygonCollider>(std::vector<Vec2>{{-2, 0}, {0, 0.5f}, {2, 0}, {0, 2}});
  log::setStderr(true);
  EXPECT_TRUE(log.contains("not convex"));
  EXPECT_EQ(poly.points().size(), 3u) << "the dent is filled: its convex hull";
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_NEAR(Physics::raycast({0, 5, 0}, {0, -1, 0})->point.y, 2.0f, 0.03f) << "a sharp tip is a little rounded";
  // The new outline replaces the old hill at once: the ray that hit its tip now finds nothing,
  // with no step in between.
  poly.setPoints({{0, 0}, {1, 1}});
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0})) << "two points make no shape";
}

TEST_F(ShapeTest, PolygonTerrainSlopeLetsABoxSlide) {
  SceneObject& slope = SceneObject::create("Slope");
  slope.addComponent<PolygonCollider>(std::vector<Vec2>{{-10, 0}, {10, 0}, {-10, 10}});
  BodyDef def;
  def.constraints = 56;
  SceneObject& crate = box("Crate", {-5, 6.5f, 0}, {0.5f, 0.5f, 0.5f}, def);
  seconds(2);
  EXPECT_GT(crate.transform().position().x, -4.0f) << "it slid down the 45 degree slope";
  Vec3 p = crate.transform().position();
  EXPECT_NEAR(p.x + p.y, 5.0f, 0.5f) << "on the surface x + y = 5, give or take its half size";
}

}  // namespace
}  // namespace tumble::test
