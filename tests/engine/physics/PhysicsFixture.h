#pragma once
// A small world to test physics in: an engine stepping 1/60 s frames with a 1/60 s physics step,
// helpers that build bodies, and a behaviour that writes down every physics message it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tumble::test {

/// Every physics message, in order, with the step it came in.
class Listener : public Behaviour {
 public:
  struct Message {
    std::string what;  ///< "enter", "stay", "exit", "trigger enter", ..., "break"
    std::string other;
    uint64_t step;
    Collision collision;
    float force = 0;
  };
  std::vector<Message> messages;

  int count(const std::string& what) const {
    int n = 0;
    for (auto& m : messages) n += m.what == what;
    return n;
  }
  const Message* first(const std::string& what) const {
    for (auto& m : messages)
      if (m.what == what) return &m;
    return nullptr;
  }

  void onCollisionEnter(const Collision& c) override { note("enter", c); }
  void onCollisionStay(const Collision& c) override { note("stay", c); }
  void onCollisionExit(const Collision& c) override { note("exit", c); }
  void onTriggerEnter(Collider& c) override { noteTrigger("trigger enter", c); }
  void onTriggerStay(Collider& c) override { noteTrigger("trigger stay", c); }
  void onTriggerExit(Collider& c) override { noteTrigger("trigger exit", c); }
  void onJointBreak(float force) override { messages.push_back({"break", "", step(), {}, force}); }

 private:
  static uint64_t step() { return Engine::current().time().fixedStepCount; }
  void note(const char* what, const Collision& c) { messages.push_back({what, c.object->name(), step(), c}); }
  void noteTrigger(const char* what, Collider& c) { messages.push_back({what, c.object().name(), step(), {}}); }
};

struct PhysicsTest : ::testing::Test {
  Engine engine;
  void SetUp() override { engine.time().fixedDeltaTime = 1.0 / 60.0; }

  PhysicsWorld& world() { return PhysicsWorld::current(); }

  /// Fixed scenery: a box collider without a body.
  SceneObject& wall(const std::string& name, const Vec3& pos, const Vec3& size) {
    SceneObject& o = SceneObject::create(name);
    o.transform().setPosition(pos);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  SceneObject& ground() { return wall("Ground", {0, -0.5f, 0}, {100, 1, 10}); }

  /// A box body.
  SceneObject& box(const std::string& name, const Vec3& pos, const Vec3& size = {1, 1, 1}, BodyDef def = {}) {
    SceneObject& o = SceneObject::create(name);
    o.transform().setPosition(pos);
    o.addComponent<Rigidbody>(def);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  SceneObject& ball(const std::string& name, const Vec3& pos, float radius, BodyDef def = {}) {
    SceneObject& o = SceneObject::create(name);
    o.transform().setPosition(pos);
    o.addComponent<Rigidbody>(def);
    o.addComponent<SphereCollider>(radius);
    return o;
  }
  static Rigidbody& body(SceneObject& o) { return *o.getComponent<Rigidbody>(); }

  void steps(int n) { engine.runFrames(n); }
  void seconds(double s) { engine.runFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

}  // namespace tumble::test
