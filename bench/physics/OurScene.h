/*
 * Turns a scene description into engine objects and advances them one physics step per call. The
 * constructor creates the engine, then the settings, scenery, triggers, bodies and joints, in that
 * order because joints look up bodies by index. Each step() re-fires the projectiles when due and
 * then runs one engine frame. The description is kept by reference and read again while stepping.
 */
#pragma once
// A benchmark scene built with the engine's physics components and stepped by the engine's frame.
#include <memory>
#include <vector>

#include "BenchScenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tumble::bench {

/// What the game's doll and vehicle parts do with contacts: look at every one.
class ContactCounter : public Behaviour {
 public:
  int contacts = 0;
  void onCollisionEnter(const Collision& c) override { contacts += static_cast<int>(c.contacts.size()); }
  // Adds 1 only when the relative speed exceeds 1000, as the comparison is between squares.
  void onCollisionStay(const Collision& c) override { contacts += c.relativeVelocity.sqrLength() > 1e6f; }
  void onTriggerEnter(Collider&) override { ++contacts; }
};

class OurScene {
 public:
  explicit OurScene(const SceneDesc& desc) : desc_(desc) {
    // Comes first because the world lookup and the object creation below are not handed an engine.
    // Frame time and fixed step are both kStep, which gives one physics step per frame.
    engine_ = std::make_unique<Engine>(EngineConfig{kStep, {}});
    engine_->time().fixedDeltaTime = kStep;
    PhysicsWorld& world = PhysicsWorld::current();
    PhysicsSettings settings;
    settings.gravity = kGravity;
    // Doll parts ignore each other, and so do vehicle parts; these two lines leave doll against
    // vehicle as it was.
    settings.layers.set(kDollLayer, kDollLayer, false);
    settings.layers.set(kVehicleLayer, kVehicleLayer, false);
    world.applySettings(settings);
    for (const BoxDesc& b : desc.scenery) {
      SceneObject& o = SceneObject::create("Ground");
      o.transform().setPosition(b.position);
      o.addComponent<BoxCollider>(b.size);
    }
    for (const BoxDesc& b : desc.triggers) {
      SceneObject& o = SceneObject::create("Trigger");
      o.transform().setPosition(b.position);
      o.addComponent<BoxCollider>(b.size).setTrigger(true);
      o.addComponent<ContactCounter>();
    }
    for (const BodyDesc& b : desc.bodies) {
      SceneObject& o = SceneObject::create("Body");
      o.transform().setPosition(b.position);
      BodyDef def;
      def.mass = b.mass;
      // Keeps the motion flat: bodies move in x and y and turn only about z.
      def.constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY;
      def.maxAngularVelocity = b.maxAngularVelocity;
      def.collisionDetection = b.continuous ? CollisionDetection::Continuous : CollisionDetection::Discrete;
      // Filled in the order of desc.bodies, so an index in the description is also an index here.
      bodies_.push_back(&o.addComponent<Rigidbody>(def));
      if (b.shape == Shape::Box) o.addComponent<BoxCollider>(b.size);
      if (b.shape == Shape::Sphere) o.addComponent<SphereCollider>(b.size.x);
      if (b.shape == Shape::Capsule) o.addComponent<CapsuleCollider>(b.size.x, b.size.y);
      if (b.group == Group::Doll) o.setLayer(kDollLayer);
      if (b.group == Group::Vehicle) o.setLayer(kVehicleLayer);
      if (b.group != Group::Prop) o.addComponent<ContactCounter>();
    }
    for (const JointDesc& j : desc.joints) {
      SceneObject& o = bodies_[j.body]->object();
      // In the vehicle scene the vehicle is bodies 0 to 5 and the doll starts at 6, so the right
      // hand's joint links body 11 to chassis 0. A connected index of -1 gives null, for the
      // world.
      Rigidbody* other = j.connected >= 0 ? bodies_[j.connected] : nullptr;
      if (j.hinge) {
        HingeDef h;
        h.connectedBody = other;
        h.anchor = j.anchor;
        // One figure from the description limits both force and torque.
        h.breakForce = h.breakTorque = j.breakForce;
        h.useMotor = j.motor;
        h.motor = {j.motorVelocity, j.motorForce, false};
        o.addComponent<HingeJoint>(h);
      } else {
        JointDef f;
        f.connectedBody = other;
        f.anchor = j.anchor;
        f.breakForce = f.breakTorque = j.breakForce;
        o.addComponent<FixedJoint>(f);
      }
    }
  }
  OurScene(const OurScene&) = delete;
  OurScene& operator=(const OurScene&) = delete;

  /// One frame of one physics step; projectiles are fired again every two seconds.
  void step() {
    // 120 steps of 1/60 s are two seconds, and step 0 fires too. At step 240 the round is 2, so
    // projectile 0, described at x = 10, restarts at 10 + 3 * 2 = 16. This precedes the frame so
    // that the frame already simulates the new flight.
    if (steps_ % 120 == 0 && !desc_.projectiles.empty()) {
      for (size_t k = 0; k < desc_.projectiles.size(); ++k) {
        Vec3 p, v;
        projectileStart(desc_, k, steps_ / 120, p, v);
        Rigidbody& rb = *bodies_[desc_.projectiles[k]];
        rb.setPosition(p);
        rb.setVelocity(v);
      }
    }
    engine_->runFrames(1);
    ++steps_;
  }
  Vec3 position(int body) const { return bodies_[body]->transform().position(); }

  static constexpr int kDollLayer = 8;
  static constexpr int kVehicleLayer = 9;

 private:
  // The caller's description must outlive the scene; a temporary passed to the constructor would
  // leave this dangling.
  const SceneDesc& desc_;
  std::unique_ptr<Engine> engine_;
  std::vector<Rigidbody*> bodies_;
  int steps_ = 0;
};

}  // namespace tumble::bench
