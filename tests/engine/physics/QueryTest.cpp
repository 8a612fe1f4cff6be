/*
 * Builds small scenes of walls and boxes and asks the static Physics queries what a ray or a
 * sphere meets in them. The wall, box and body helpers come from the PhysicsTest fixture, and hits
 * are matched to scene objects by address. Many of the rays run from the origin along +x, so an
 * expected distance is the object's centre minus half its width. Most queries run before any step,
 * so they depend on a new collider being visible at once. Layer masks and trigger handling are
 * then varied over the same scene to show what each filter removes.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"

namespace tumble::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastFindsTheNearestAndAllHitsInDistanceOrderWithALayerMask) {
  SceneObject& near = wall("Near", {2, 0, 0}, {1, 1, 1});
  SceneObject& middle = wall("Middle", {5, 0, 0}, {1, 1, 1});
  middle.setLayer(3);
  SceneObject& far = box("Far", {8, 0, 0});
  body(far).setUseGravity(false);
  // The direction has length 2, yet the distance must come back in world units: the wall is
  // centred at x = 2 with half width 0.5, so its face is at 1.5. Counted in lengths of the
  // direction it would be 0.75.
  auto hit = Physics::raycast({0, 0, 0}, {2, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &near);
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  // A wall has no body, so the hit carries a null rigidbody; the box further along has one, which
  // the third hit below must name.
  EXPECT_EQ(hit->rigidbody, nullptr);

  auto all = Physics::raycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0].collider->object(), &near);
  EXPECT_EQ(&all[1].collider->object(), &middle);
  EXPECT_EQ(&all[2].collider->object(), &far);
  EXPECT_EQ(all[2].rigidbody, &body(far));
  EXPECT_LT(all[0].distance, all[1].distance);

  struct Case {
    LayerMask mask;
    float maxDistance;
    std::vector<SceneObject*> expected;
  };
  // Only the middle wall is on layer 3, so its mask and the complement split the scene into one
  // and two hits. The limit of 4 keeps the near face at 1.5 and drops the middle one at 4.5.
  for (const Case& c : {Case{LayerMask::of(3), Physics::kInfinity, {&middle}},
                        Case{LayerMask(~LayerMask::of(3).bits), Physics::kInfinity, {&near, &far}},
                        Case{LayerMask::all(), 4.0f, {&near}}, Case{LayerMask::none(), Physics::kInfinity, {}}}) {
    auto hits = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask);
    std::vector<SceneObject*> got;
    for (auto& h : hits) got.push_back(&h.collider->object());
    EXPECT_EQ(got, c.expected) << "mask " << c.mask.bits << ", max " << c.maxDistance;
  }
  // The nearest hit is chosen after filtering: the near wall stands in front but is not on layer
  // 3, so the ray passes it.
  EXPECT_EQ(&Physics::raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, LayerMask::of(3))->collider->object(), &middle);
}

TEST_F(QueryTest, ARayIntoTheSceneAlongZFindsTerrainOnItsLayer) {
  SceneObject& hill = SceneObject::create("Hill");
  hill.setLayer(8);
  hill.transform().setPosition({10, 0, 0});
  // The outline is local, so at x = 10 the triangle spans x 7 to 13 and y 0 to 2. The rays below
  // miss it at y = 2.5 and at x = 14.
  hill.addComponent<PolygonCollider>(std::vector<Vec2>{{-3, 0}, {3, 0}, {0, 2}});
  auto hit = Physics::raycast({10, 1, -10}, {0, 0, 1}, 100, LayerMask::of(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &hill);
  EXPECT_NEAR(hit->point.z, -1.0f, 0.01f) << "the prism is 2 deep, centred on z = 0";
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::raycast({10, 1, -10}, {0, 0, 1}, 100, LayerMask::of(9)));
  EXPECT_FALSE(Physics::raycast({10, 2.5f, -10}, {0, 0, 1}, 100)) << "above the hill's top";
  EXPECT_FALSE(Physics::raycast({14, 0.5f, -10}, {0, 0, 1}, 100)) << "beside it";
}

TEST_F(QueryTest, QueriesSeeTriggersUnlessToldNot) {
  SceneObject& zone = wall("Zone", {3, 0, 0}, {2, 2, 2});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->collider->isTrigger());
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::all(), QueryTriggers::Ignore));
  // The sphere's centre lies inside the zone, which spans x 2 to 4, so being wholly within a
  // collider counts as overlap.
  EXPECT_EQ(Physics::overlapSphere({3, 0, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Physics::overlapSphere({3, 0, 0}, 0.5f, LayerMask::all(), QueryTriggers::Ignore).empty());
}

TEST_F(QueryTest, DefaultRaycastLayersSkipTheIgnoreRaycastLayer) {
  SceneObject& shy = wall("Shy", {2, 0, 0}, {1, 1, 1});
  shy.setLayer(LayerMask::kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}));
  // Passing a full mask explicitly brings the layer back; only the default mask leaves it out.
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 10, LayerMask::all()));
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
  // This box spans -1 to 1 on each axis and so contains the ray's start. Its far side at x = 1
  // must not be reported as a hit either.
  wall("Around", {0, 0, 0}, {2, 2, 2});
  SceneObject& beyond = wall("Beyond", {5, 0, 0}, {1, 1, 1});
  auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &beyond);
}

TEST_F(QueryTest, OverlapSphereReturnsEachColliderOnceDeepestFirst) {
  wall("Edge", {2.4f, 0, 0}, {1, 1, 1});  // surface 1.9 from the centre
  wall("Close", {0, 1, 0}, {1, 1, 1});    // surface 0.5 away
  wall("Outside", {0, 4, 0}, {1, 1, 1});
  SceneObject& car = box("Car", {-1.5f, 0, 0}, {1, 1, 1});  // surface 1.0 away, plus a wheel
  body(car).setUseGravity(false);
  SceneObject& wheel = SceneObject::create("Wheel", &car.transform());
  // In world space the wheel is centred at (-1.5, -0.9), about 1.75 from the origin, so its
  // surface is about 1.45 away. That places it between the car at 1.0 and the edge wall at 1.9.
  wheel.transform().setLocalPosition({0, -0.9f, 0});
  wheel.addComponent<SphereCollider>(0.3f);
  auto found = Physics::overlapSphere({0, 0, 0}, 2);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->object().name());
  // The wheel hangs under the car's body but is listed as a collider of its own. The outside
  // wall's surface is 3.5 away, beyond the radius of 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Close", "Car", "Wheel", "Edge"}));
  // The vectors hold pointers in order, so this checks a stable order as well as the same members.
  EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 2), found) << "the same question, the same answer";
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 2, LayerMask::of(5)).empty());
  steps(1);
  EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 2).size(), 4u) << "after a step too";
}

TEST_F(QueryTest, NewCollidersAreSeenBeforeAnyStepAndDestroyedOnesAfterTheFrame) {
  SceneObject& w = wall("New", {2, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}));
  destroy(w);
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0})) << "destruction waits for the end of the frame";
  steps(1);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}));
}

}  // namespace
}  // namespace tumble::test
