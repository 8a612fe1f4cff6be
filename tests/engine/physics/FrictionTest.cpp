// Friction: a contact grips with the product of both colliders' frictions, a body with the
// largest of its colliders', and a change takes effect at the next step.
#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace tumble::test {
namespace {

struct FrictionTest : PhysicsTest {
  /// A flat box (too flat to tip over at these frictions) resting on the ground at `x`.
  SceneObject& slider(float x) {
    BodyDef def;
    def.mass = 1;
    def.constraints = 56;
    return box("Slider", {x, 0.25f, 0}, {2, 0.5f, 1}, def);
  }
  /// Distance each slider covers from a 10 units/s start until it stops or 3 s pass.
  std::vector<float> slide(std::vector<SceneObject*> sliders) {
    std::vector<float> start;
    for (SceneObject* s : sliders) {
      start.push_back(body(*s).position().x);
      body(*s).setVelocity({10, 0, 0});
    }
    steps(180);
    std::vector<float> travelled;
    for (size_t i = 0; i < sliders.size(); ++i) travelled.push_back(body(*sliders[i]).position().x - start[i]);
    return travelled;
  }
};

TEST_F(FrictionTest, AContactGripsWithTheProductOfBothFrictions) {
  Physics::setGravity({0, -10, 0});
  SceneObject& floor = ground();
  floor.getComponent<Collider>()->setFriction(1);
  SceneObject& slick = slider(-40);
  SceneObject& plain = slider(-20);
  SceneObject& grippy = slider(0);
  slick.getComponent<Collider>()->setFriction(0);
  grippy.getComponent<Collider>()->setFriction(2);
  steps(5);  // settle on the floor
  std::vector<float> d = slide({&slick, &plain, &grippy});
  // v² / (2 μ g) from 10 units/s: μ 0.5 stops in 10 units, μ 2 in 2.5; μ 0 keeps sliding.
  EXPECT_GT(d[0], 25) << "no friction: it slides on";
  EXPECT_NEAR(d[1], 10, 1.5f);
  EXPECT_NEAR(d[2], 2.5f, 0.8f);
}

TEST_F(FrictionTest, ABodyGripsWithItsGrippiestColliderAndChangesTakeEffect) {
  Physics::setGravity({0, -10, 0});
  SceneObject& floor = ground();
  floor.getComponent<Collider>()->setFriction(1);
  SceneObject& o = slider(0);
  // A second, smaller collider on a child object joins the body's shape.
  SceneObject& pad = SceneObject::create("Pad", &o.transform());
  pad.transform().setLocalPosition({0, 0, 0});
  pad.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}).setFriction(2);
  steps(5);
  std::vector<float> d = slide({&o});
  EXPECT_NEAR(d[0], 2.5f, 0.8f) << "the pad's friction of 2 counts for the whole body";

  pad.getComponent<Collider>()->setFriction(0);
  o.getComponent<Collider>()->setFriction(0);
  steps(1);
  d = slide({&o});
  EXPECT_GT(d[0], 25) << "with both at 0 it slides on";
}

}  // namespace
}  // namespace tumble::test
