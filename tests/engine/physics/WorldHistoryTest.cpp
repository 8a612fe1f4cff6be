// A scene plays the same whatever was in the world before it: what earlier scenes left in the
// physics engine's own bookkeeping (the broadphase's tree, the order it finds contacts in) must not
// reach the next one, or a replay would not give its run again.
#include <bit>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace tumble::test {
namespace {

using WorldHistoryTest = PhysicsTest;

// A heap of boxes tumbling onto the ground and each other: many contacts at once, solved in the
// order they were found. Returns the bits of every box's pose after two seconds.
std::vector<uint32_t> heap(PhysicsTest& t) {
  std::vector<SceneObject*> boxes;
  boxes.push_back(&t.ground());
  for (int i = 0; i < 24; ++i)
    boxes.push_back(&t.box("Box" + std::to_string(i), {(i % 5) * 0.9f - 2 + 0.1f * (i % 3), 1 + (i / 5) * 1.05f, 0},
                           {0.8f, 0.8f, 0.8f}));
  t.seconds(2);
  std::vector<uint32_t> bits;
  for (SceneObject* o : boxes) {
    Vec3 p = o->transform().position();
    for (float v : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<uint32_t>(v));
  }
  for (SceneObject* o : boxes) t.engine.destroy(*o);
  t.steps(1);
  return bits;
}

TEST_F(WorldHistoryTest, AWorldThatEmptiedPlaysAHeapToTheLastBitAsAFreshWorldDoes) {
  std::vector<uint32_t> fresh = heap(*this);
  // Another scene's bodies come and go: other shapes, other places, other numbers.
  for (int i = 0; i < 40; ++i) ball("Other" + std::to_string(i), {i * 0.37f - 7, 3 + (i % 7) * 0.5f, 0}, 0.3f);
  SceneObject& floor = wall("OtherFloor", {0, 0, 0}, {30, 1, 10});
  seconds(1);
  for (Rigidbody* b : engine.scenes().findObjectsOfType<Rigidbody>()) engine.destroy(b->object());
  engine.destroy(floor);
  steps(1);
  EXPECT_EQ(heap(*this), fresh);
  EXPECT_EQ(heap(*this), fresh) << "and again after that";
}

TEST_F(WorldHistoryTest, PairsToldToIgnoreEachOtherBeforeTheyEnterAnEmptiedWorldStillDo) {
  SceneObject& earlier = box("Earlier", {0, 1, 0});
  steps(1);
  engine.destroy(earlier);
  steps(1);
  // Made inactive, as a template's parts are set up before they join the world.
  SceneObject& shelf = SceneObject::create("Shelf");
  shelf.setActive(false);
  shelf.addComponent<BoxCollider>(Vec3{4, 1, 4});
  SceneObject& falling = SceneObject::create("Falling");
  falling.setActive(false);
  falling.transform().setPosition({0, 3, 0});
  falling.addComponent<Rigidbody>();
  falling.addComponent<BoxCollider>();
  Physics::ignoreCollision(*shelf.getComponent<BoxCollider>(), *falling.getComponent<BoxCollider>());
  shelf.setActive(true);
  falling.setActive(true);
  seconds(1.5);
  EXPECT_LT(falling.transform().position().y, -3.0f) << "it fell through the shelf it ignores";
}

}  // namespace
}  // namespace tumble::test
