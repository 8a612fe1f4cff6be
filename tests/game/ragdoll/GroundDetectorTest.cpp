// The ground search over links and contacts.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "game/ragdoll/Ground.h"
#include "game/ragdoll/GroundDetector.h"

namespace tumble::test {
namespace {


// The engine is declared first, so it exists before the member initialisers below it create their
// two objects. Each test gets a fresh engine and fresh objects.
struct GroundSearch : ::testing::Test {
  Engine engine;
  SceneObject& ground = SceneObject::create("Ground");
  SceneObject& rock = SceneObject::create("Rock");  // not ground

  void SetUp() override { ground.addComponent<Ground>(); }
  GroundDetector& detector(const char* name, Transform* parent = nullptr) {
    return SceneObject::create(name, parent).addComponent<GroundDetector>();
  }
  // Builds a collision by hand, with one default contact, so the tests can call the enter and exit
  // handlers directly without a physics step.
  static Collision touching(SceneObject& other) {
    Collision c;
    c.object = &other;
    c.contacts.push_back({});
    return c;
  }
  // The search appends each detector it visits to the list and treats those already there as done,
  // so every call here starts from an empty one. A caller that passes `visited` gets the order of
  // the visit.
  static bool grounded(GroundDetector& gd, std::vector<GroundDetector*>* visited = nullptr) {
    std::vector<GroundDetector*> list;
    bool g = gd.CheckForGrounded(list);
    if (visited) *visited = list;
    return g;
  }
};

TEST_F(GroundSearch, LinksIgnoreDuplicatesAndNull) {
  GroundDetector& a = detector("a");
  GroundDetector& b = detector("b");
  a.AddLink(&b);
  a.AddLink(&b);
  a.AddLink(nullptr);
  EXPECT_EQ(a.listNext.size(), 1u);
}

TEST_F(GroundSearch, AChainOfLinksFindsTheGroundAtItsEnd) {
  GroundDetector& hip = detector("hip");
  GroundDetector& leg = detector("leg");
  GroundDetector& foot = detector("foot");
  hip.AddLink(&leg);
  leg.AddLink(&foot);
  EXPECT_FALSE(grounded(hip));
  // Only the foot touches ground, so a true answer for the hip has to come through both links, hip
  // to leg to foot.
  foot.onCollisionEnter(touching(ground));
  EXPECT_TRUE(foot.touchGround);
  EXPECT_TRUE(grounded(hip));
  EXPECT_FALSE(grounded(detector("alone")));
}

TEST_F(GroundSearch, ContactsLeadToOtherDetectorsAndTheirParents) {
  GroundDetector& hand = detector("hand");
  SceneObject& car = SceneObject::create("Car");
  GroundDetector& body = car.addComponent<GroundDetector>();
  SceneObject& wheelShape = SceneObject::create("WheelShape", &car.transform());  // no detector of its own
  GroundDetector& wheel = detector("wheel");
  hand.onCollisionEnter(touching(wheelShape));
  EXPECT_EQ(hand.colliding.get(), &body) << "the parent's detector stands in";
  EXPECT_FALSE(hand.touchGround);
  // The link is added after the hand noted its contact with the car: the search reads links when
  // it runs, not when the contact begins.
  body.AddLink(&wheel);
  wheel.onCollisionEnter(touching(ground));
  EXPECT_TRUE(grounded(hand)) << "hand -> car (contact) -> wheel (link) -> ground";
  // The exit names the child shape, as the enter did, and must still clear the car's detector. The
  // wheel stays on the ground, so the false answer below comes from the broken step at the hand.
  hand.onCollisionExit(touching(wheelShape));
  EXPECT_FALSE(hand.colliding);
  EXPECT_FALSE(grounded(hand));
}

TEST_F(GroundSearch, AGroundContactKeepsItsFlagUntilAnyGroundIsLeft) {
  GroundDetector& foot = detector("foot");
  SceneObject& ground2 = SceneObject::create("Ground2");
  ground2.addComponent<Ground>();
  foot.onCollisionEnter(touching(ground));
  foot.onCollisionEnter(touching(rock));
  EXPECT_TRUE(foot.touchGround);
  EXPECT_FALSE(foot.colliding) << "a detector already on the ground notes nothing new";
  foot.onCollisionEnter(touching(ground2));
  foot.onCollisionExit(touching(rock));
  EXPECT_TRUE(foot.touchGround) << "leaving a non-ground body keeps the flag";
  // The flag is not a count of grounds: two were entered, and this single exit clears it.
  foot.onCollisionExit(touching(ground2));
  EXPECT_FALSE(foot.touchGround) << "leaving one ground clears it although the other is still touched";
}

TEST_F(GroundSearch, CyclesEndAndEveryDetectorIsVisitedOnce) {
  GroundDetector& a = detector("a");
  GroundDetector& b = detector("b");
  GroundDetector& c = detector("c");
  a.AddLink(&b);
  b.AddLink(&c);
  c.AddLink(&a);  // a cycle of links
  b.AddLink(&a);
  SceneObject& cObject = c.object();
  a.onCollisionEnter(touching(cObject));  // and a contact back into it
  std::vector<GroundDetector*> visited;
  EXPECT_FALSE(grounded(a, &visited));
  // The order also shows that links are followed before the contact: starting with the contact to
  // c would give a, c, b.
  EXPECT_EQ(visited, (std::vector<GroundDetector*>{&a, &b, &c}));
  // Sets the flag without a contact; c is reached last, so all three are still visited before the
  // answer is true.
  c.touchGround = true;
  EXPECT_TRUE(grounded(a, &visited));
  EXPECT_EQ(visited, (std::vector<GroundDetector*>{&a, &b, &c}));
  // A detector already in the list answers false at once.
  std::vector<GroundDetector*> list{&c};
  EXPECT_FALSE(c.CheckForGrounded(list));
}

}  // namespace
}  // namespace tumble::test
