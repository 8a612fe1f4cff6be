/*
 * Checks what objects are told when they touch, rest on, leave or overlap one another, and the
 * settings that let a pair pass through. Most tests build a scene with the fixture, put a Listener
 * on the objects they watch, run frames and then read the stored messages; the rest judge by where
 * the bodies end up. The Listener must be added before the frames run, since it only knows what it
 * was told.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace tumble::test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginStayEndOncePerPairPerStepAfterTheStep) {
  SceneObject& g = ground();
  SceneObject& b = box("Box", {0, 0.6f, 0});
  auto& heard = b.addComponent<Listener>();
  auto& groundHeard = g.addComponent<Listener>();
  // The box's underside starts 0.1 above the ground, a fall of about 0.14 s or 9 steps, so 30
  // steps cover the landing and a stretch of rest.
  steps(30);
  ASSERT_EQ(heard.count("enter"), 1);
  // This points into the Listener's vector, which may move its elements when later steps add
  // messages. It is read only before the next steps() call.
  const Listener::Message* enter = heard.first("enter");
  EXPECT_EQ(enter->other, "Ground");
  uint64_t enterStep = enter->step;
  // Every later step of the rest: exactly one stay.
  EXPECT_EQ(heard.count("stay"), static_cast<int>(engine.time().fixedStepCount - enterStep));
  std::vector<uint64_t> staySteps;
  for (auto& m : heard.messages)
    if (m.what == "stay") staySteps.push_back(m.step);
  // Consecutive step numbers rule out a step with two stays made up for by a step with none, which
  // the count alone would let through.
  for (size_t i = 1; i < staySteps.size(); ++i) EXPECT_EQ(staySteps[i], staySteps[i - 1] + 1);
  EXPECT_EQ(groundHeard.count("enter"), 1) << "both sides hear of it";
  EXPECT_EQ(groundHeard.first("enter")->other, "Box");

  // Lifted off: one exit, then nothing.
  b.transform().setPosition({0, 5, 0});
  // From y = 5 the box needs almost a second to land again, so neither these 2 steps nor the 5
  // below can add a second enter.
  steps(2);
  EXPECT_EQ(heard.count("exit"), 1);
  EXPECT_EQ(groundHeard.count("exit"), 1);
  int total = static_cast<int>(heard.messages.size());
  steps(5);
  EXPECT_EQ(static_cast<int>(heard.messages.size()), total);
}

TEST_F(ContactTest, AnImpactReportsTheSpeedBeforeTheStepWithThePointAndNormal) {
  SceneObject& g = ground();
  BodyDef def;
  // Without gravity the box arrives with exactly the 10 it was given, so the reported speed can be
  // compared with a plain number.
  def.useGravity = false;
  SceneObject& b = box("Box", {0, 2, 0}, {1, 1, 1}, def);
  auto& heard = b.addComponent<Listener>();
  body(b).setVelocity({0, -10, 0});
  // The underside has 1.5 units to go at 10 per second: 0.15 s, or about 9 of the 20 steps.
  steps(20);
  const Listener::Message* enter = heard.first("enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_LT(std::fabs(body(b).velocity().y), 2.0f) << "the impact was solved in the step";
  EXPECT_NEAR(enter->collision.relativeVelocity.length(), 10.0f, 0.3f) << "the impact's speed, not what is left";
  EXPECT_NEAR(enter->collision.relativeVelocity.y, -10.0f, 0.3f) << "this body's velocity minus the other's";
  // Stops the test here if there are no contacts, because front() on an empty vector is undefined.
  ASSERT_FALSE(enter->collision.contacts.empty());
  const ContactPoint& p = enter->collision.contacts.front();
  EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  EXPECT_LE(std::fabs(p.point.x), 0.51f);
  EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the other collider towards this one";
  EXPECT_EQ(enter->collision.collider, g.getComponent<BoxCollider>());
  EXPECT_EQ(enter->collision.rigidbody, nullptr) << "scenery has no body";
}

TEST_F(ContactTest, TriggersEnterStayExitAndABodyInTwoTriggersGetsBoth) {
  // Left spans x = -2 to 2 and Right 0 to 4, so they overlap between 0 and 2. At x = -1 the
  // visitor, 0.25 to each side, reaches only to -0.75 and has not met Right yet.
  SceneObject& left = wall("Left", {0, 0, 0}, {4, 4, 4});
  SceneObject& right = wall("Right", {2, 0, 0}, {4, 4, 4});
  left.getComponent<BoxCollider>()->setTrigger(true);
  right.getComponent<BoxCollider>()->setTrigger(true);
  auto& leftHeard = left.addComponent<Listener>();
  BodyDef def;
  def.useGravity = false;
  SceneObject& b = box("Visitor", {-10, 0, 0}, {0.5f, 0.5f, 0.5f}, def);
  auto& heard = b.addComponent<Listener>();
  body(b).setVelocity({6, 0, 0});
  seconds(1.5);  // x = -1: inside Left only
  EXPECT_EQ(heard.count("trigger enter"), 1);
  EXPECT_EQ(heard.first("trigger enter")->other, "Left");
  EXPECT_EQ(leftHeard.count("trigger enter"), 1);
  EXPECT_EQ(leftHeard.first("trigger enter")->other, "Visitor");
  seconds(0.25);  // x = 0.5: inside both
  int enters = heard.count("trigger enter");
  EXPECT_EQ(enters, 2);
  EXPECT_GT(heard.count("trigger stay"), 0);
  EXPECT_EQ(heard.count("enter"), 0) << "a trigger pushes nothing and reports no collision";
  // The speed must be unchanged after two enters, which shows that overlapping a trigger neither
  // brakes nor deflects the body.
  EXPECT_NEAR(body(b).velocity().x, 6.0f, 1e-4f);
  seconds(2.5);  // x = 15: left both
  EXPECT_EQ(heard.count("trigger exit"), 2);
  EXPECT_EQ(leftHeard.count("trigger exit"), 1);
}

TEST_F(ContactTest, CompoundBodyReportsWhichColliderTouched) {
  ground();
  SceneObject& car = box("Car", {0, 2, 0}, {2, 0.5f, 1});
  // The wheel has no Rigidbody of its own; as a child of the car its collider belongs to the car's
  // body. Its lowest point is 2 - 0.6 - 0.3 = 1.1, below the car's underside at 1.75, so the wheel
  // lands first.
  SceneObject& wheel = SceneObject::create("Wheel", &car.transform());
  wheel.transform().setLocalPosition({0.8f, -0.6f, 0});
  wheel.addComponent<SphereCollider>(0.3f);
  auto& heard = car.addComponent<Listener>();
  auto& wheelHeard = wheel.addComponent<Listener>();
  steps(40);
  const Listener::Message* enter = wheelHeard.first("enter");
  ASSERT_NE(enter, nullptr) << "the wheel's own object hears of its contact";
  EXPECT_EQ(enter->collision.thisCollider, wheel.getComponent<SphereCollider>());
  EXPECT_EQ(enter->collision.thisCollider->attachedRigidbody(), &body(car));
  // At least one, not exactly one: the car's own box may also come down on the ground within the
  // 40 steps.
  EXPECT_GE(heard.count("enter"), 1) << "and so does the body's object";
}

TEST_F(ContactTest, IgnoringOneColliderPairLetsThatPairPassAndNoOther) {
  SceneObject& floor = wall("Floor", {0, -0.5f, 0}, {10, 1, 4});
  SceneObject& a = box("A", {-2, 2, 0});
  SceneObject& b = box("B", {2, 2, 0});
  Physics::ignoreCollision(*a.getComponent<BoxCollider>(), *floor.getComponent<BoxCollider>());
  // Asked with the colliders swapped, since an ignored pair has no order.
  EXPECT_TRUE(Physics::getIgnoreCollision(*floor.getComponent<BoxCollider>(), *a.getComponent<BoxCollider>()));
  // A free fall of 1.5 s covers about 11 units, taking A far below the floor, while B needs only
  // about 0.55 s to land.
  seconds(1.5);
  EXPECT_LT(a.transform().position().y, -1.0f) << "A falls through the floor";
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f) << "B lands on it";
  // Ignoring can be undone: A is caught again from below.
  a.transform().setPosition({-2, 2, 0});
  // Clears the speed of nearly 15 that A gained while falling, so the second drop starts from rest
  // like the first.
  body(a).setVelocity({});
  Physics::ignoreCollision(*a.getComponent<BoxCollider>(), *floor.getComponent<BoxCollider>(), false);
  seconds(1.5);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, LayerMatrixDecidesWhichLayersCollide) {
  SceneObject& floor = ground();
  // Only A's layer is paired off against the floor's. B keeps the layer it was created with and
  // shows that the other pairs still collide.
  floor.setLayer(8);
  SceneObject& a = box("A", {-2, 2, 0});
  a.setLayer(9);
  SceneObject& b = box("B", {2, 2, 0});
  Physics::ignoreLayerCollision(8, 9);
  EXPECT_FALSE(world().layersCollide(9, 8));
  seconds(1.5);
  EXPECT_LT(a.transform().position().y, -1.0f);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, AHandlerMayDestroyWhatItTouches) {
  struct Eater : Behaviour {
    // Called while the step's messages are being handed out, so the engine must cope with an
    // object that is destroyed in the middle of that.
    void onCollisionEnter(const Collision& c) override { destroy(*c.object); }
  };
  BodyDef kin;
  kin.isKinematic = true;
  SceneObject& eater = box("Eater", {0, 0, 0}, {1, 1, 1}, kin);
  eater.addComponent<Eater>();
  // The Ref turns false once the object is gone, where a plain reference would dangle.
  Ref<SceneObject> prey(&box("Prey", {0, 2, 0}));
  steps(60);
  EXPECT_FALSE(prey) << "destroyed at the end of the frame it was touched in";
  // Runs on after the destruction, so anything still holding on to the prey's contact would show
  // here.
  steps(5);
}

}  // namespace
}  // namespace tumble::test
