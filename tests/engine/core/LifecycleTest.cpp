/*
 * Drives an engine by hand, frame by frame, and compares the calls its components receive with an
 * expected journal. Recorder components append to the one journal of the fixture, so a single
 * vector shows the order across several objects. The tests cover creation, activation, enabling,
 * destruction and reparenting. Destruction is checked through Ref handles, which turn false once
 * their target is gone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble::test {
namespace {

struct LifecycleTest : ::testing::Test {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  // With the physics step equal to the 1/60 s frame, one frame holds one fixedUpdate. A step of
  // 0.02 s would leave the first frame without any, and the exact journals below would not match.
  void SetUp() override { engine.time().fixedDeltaTime = 1.0 / 60.0; }
};

TEST_F(LifecycleTest, AddedComponentAwakesAtOnceAndStartsBeforeItsFirstFrame) {
  SceneObject& o = SceneObject::create("A");
  o.addComponent<Recorder>(journal, "A");
  EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable"}));
  engine.runFrames(1);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, TemplateAwakesEveryComponentBeforeCreateReturnsThenEnables) {
  // The builder only assembles the tree; the creation calls wait until it has returned. That is
  // why the onAwake hook can be set after addComponent: on an object created outside a template,
  // awake would already have run by then.
  engine.templates().add("pair", {}, [&](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& root = SceneObject::create("Root", parent);
    auto& first = root.addComponent<Recorder>(journal, "first");
    // An object created inside another's creation step is fully created too.
    first.onAwake = [&] { SceneObject::create("Inner").addComponent<Recorder>(journal, "inner"); };
    SceneObject& child = SceneObject::create("Child", &root.transform());
    child.addComponent<Recorder>(journal, "second");
    EXPECT_TRUE(journal.empty()) << "no creation step may run while the tree is being built";
    return root;
  });
  SceneObject* made = engine.templates().instantiate("pair", {1, 2, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), (Vec3{1, 2, 0}));
  // Both awakes of the template come before either of its onEnables. The object made inside
  // first.awake does not join that queue: its awake and onEnable finish before second.awake
  // begins.
  EXPECT_EQ(journal, (Journal{"first.awake", "inner.awake", "inner.onEnable", "second.awake", "first.onEnable",
                              "second.onEnable"}));
  journal.clear();
  engine.runFrames(1);
  // inner leads because it was enabled during first.awake, before the two template components
  // were.
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
            (Journal{"inner.start", "first.start", "second.start"}))
      << "start runs once each, in the order the components were enabled, before any frame call";
}

TEST_F(LifecycleTest, UnknownTemplateIsAClearErrorNotACrash) {
  LogCapture log;
  EXPECT_EQ(engine.templates().instantiate("nope"), nullptr);
  EXPECT_TRUE(log.contains("'nope'"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndDeactivationDisables) {
  SceneObject& parent = SceneObject::create("P");
  parent.setActive(false);
  // The child is active itself but sits under an inactive parent, which is enough to hold back its
  // awake.
  SceneObject& child = SceneObject::create("C", &parent.transform());
  child.addComponent<Recorder>(journal, "C");
  engine.runFrames(1);
  EXPECT_TRUE(journal.empty());
  parent.setActive(true);
  EXPECT_EQ(journal, (Journal{"C.awake", "C.onEnable"}));
  // The second activation brings only onEnable, since awake runs once in a component's life.
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(journal, (Journal{"C.awake", "C.onEnable", "C.onDisable", "C.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallsAndStartsWhenFirstEnabled) {
  SceneObject& o = SceneObject::create("A");
  auto& r = o.addComponent<Recorder>(journal, "A");
  // awake and onEnable have already run inside addComponent, so disabling adds onDisable. Only
  // start is still owed, and it waits through both frames until the component is enabled again.
  r.setEnabled(false);
  engine.runFrames(2);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable", "A.onDisable"}));
  r.setEnabled(true);
  engine.runFrames(1);
  EXPECT_EQ(journal[3], "A.onEnable");
  EXPECT_EQ(journal[4], "A.start");
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  SceneObject& parent = SceneObject::create("P");
  parent.addComponent<Recorder>(journal, "P");
  SceneObject& child = SceneObject::create("C", &parent.transform());
  child.addComponent<Recorder>(journal, "C");
  Ref<SceneObject> parentRef(&parent), childRef(&child);
  Ref<Recorder> comp(child.getComponent<Recorder>());
  engine.runFrames(1);
  journal.clear();
  // Only the parent is named here; the child and its component must follow by themselves.
  destroy(parent);
  EXPECT_TRUE(parentRef) << "the object exists until the end of the frame";
  engine.runFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "destroying a parent destroys its children";
  EXPECT_FALSE(comp);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "C.onDestroy"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "P.onDestroy"), journal.end());
  EXPECT_TRUE(engine.scenes().active().roots().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTimeAndRemovingAComponentLeavesTheObject) {
  SceneObject& o = SceneObject::create("A");
  auto& r = o.addComponent<Recorder>(journal, "A");
  Ref<SceneObject> ref(&o);
  Ref<Recorder> rec(&r);
  destroy(r);
  engine.runFrames(1);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(ref);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  engine.destroy(o, 0.5f);
  // At 1/60 s a frame, 0.5 s is 30 frames. After 29 the object must still exist; the next call
  // runs to frame 31, one spare frame against rounding.
  engine.runFrames(29);
  EXPECT_TRUE(ref);
  engine.runFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
  SceneObject& a = SceneObject::create("A");
  a.transform().setPosition({10, 0, 0});
  a.transform().setRotation(Quat::fromZ(90));
  SceneObject& b = SceneObject::create("B");
  b.transform().setPosition({10, 5, 0});
  // Keeping the world pose rewrites the local one: b lies (0, 5) from a, and undoing a's quarter
  // turn makes that (5, 0).
  b.transform().setParent(&a.transform(), true);
  EXPECT_NEAR(b.transform().position().y, 5, 1e-5);
  EXPECT_NEAR(b.transform().localPosition().x, 5, 1e-5) << "a quarter turn maps world up onto the local x axis";
  SceneObject& c = SceneObject::create("C");
  c.transform().setLocalPosition({1, 0, 0});
  // Keeping the local pose moves the object in the world: (1, 0) turned by 90 degrees is (0, 1),
  // added to a at (10, 0) gives (10, 1).
  c.transform().setParent(&a.transform(), false);
  EXPECT_NEAR(c.transform().position().x, 10, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 1, 1e-5);
  EXPECT_EQ(a.transform().find("C"), &c.transform());
  EXPECT_EQ(a.transform().child(0).object().name(), "B");
}

}  // namespace
}  // namespace tumble::test
