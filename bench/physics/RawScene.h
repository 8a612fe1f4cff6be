/*
 * Builds a Bullet world from a scene description and advances it one fixed step per call. The
 * constructor adds static boxes and triggers first, then bodies, then joints, which find their
 * bodies by index, so bodies_ keeps the order of desc.bodies. step() relaunches projectiles when
 * due, runs the solver and copies the poses that position() reads. The world holds raw pointers
 * while the vectors own the objects, so the destructor must unregister them before the vectors are
 * freed.
 */
#pragma once
// The same benchmark scene in plain Bullet, set up the way a careful user of Bullet would, with
// the settings our layer uses (margins, damping, sleeping, plane lock, sweeps, collision groups
// in place of layers, Bullet's own breaking thresholds in place of ours).
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchScenes.h"

namespace tumble::bench {

class RawScene {
 public:
  explicit RawScene(const SceneDesc& desc) : desc_(desc) {
    // Set before bodies are added, because addRigidBody hands the world's current gravity to the
    // body.
    world_.setGravity(btVector3(kGravity.x, kGravity.y, kGravity.z));
    // Bounding boxes of sleeping and static objects are then not recomputed on each step.
    world_.setForceUpdateAllAabbs(false);
    for (const BoxDesc& b : desc.scenery) addStatic(b, false);
    for (const BoxDesc& b : desc.triggers) addStatic(b, true);
    // Bullet multiplies spin by (1 - damping)^dt, so the wanted factor per step, keep, is raised
    // to 1 / kStep to get its damping value. With a step of 0.02 s, keep is 1 / 1.001 and the
    // damping 1 - keep^50, about 0.049.
    const double keep = 1.0 / (1.0 + kStep * 0.05);
    const auto angularDamping = static_cast<btScalar>(1.0 - std::pow(keep, 1.0 / kStep));
    for (const BodyDesc& b : desc.bodies) {
      std::unique_ptr<btCollisionShape> shape;
      if (b.shape == Shape::Box) {
        btVector3 half(b.size.x / 2, b.size.y / 2, b.size.z / 2);
        auto box = std::make_unique<btBoxShape>(half);
        // Half the smallest half extent, held between 0.001 and 0.04, so that a thin box is not
        // all margin: a thickness of 0.1 gives 0.025, a thickness of 1 gives 0.04.
        box->setMargin(std::min(0.04f, std::max(0.5f * std::min({half.x(), half.y(), half.z()}), 0.001f)));
        shape = std::move(box);
      } else if (b.shape == Shape::Sphere) {
        shape = std::make_unique<btSphereShape>(b.size.x);
      } else {
        // Bullet wants the distance between the cap centres, while size.y is the full height:
        // radius 0.5 and height 2 give 1. A height below two radii gives 0, which is a sphere.
        shape = std::make_unique<btCapsuleShape>(b.size.x, std::max(0.0f, b.size.y - 2 * b.size.x));
      }
      btVector3 inertia;
      shape->calculateLocalInertia(b.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape.get(), inertia);
      info.m_startWorldTransform.setIdentity();
      info.m_startWorldTransform.setOrigin(btVector3(b.position.x, b.position.y, b.position.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(0.2f, 0.2f);
      body->setDamping(0, angularDamping);
      body->setLinearFactor(btVector3(1, 1, 0));
      body->setAngularFactor(btVector3(0, 0, 1));
      if (b.continuous) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // The swept sphere must fit inside the shape, so it takes half the smallest half extent: a
        // ball of radius 0.4 sweeps 0.2. Sweeping starts once a step moves the body farther than
        // that same length.
        float radius = std::max(0.001f, 0.5f * std::min({half.x(), half.y(), half.z()}));
        body->setCcdSweptSphereRadius(radius);
        body->setCcdMotionThreshold(radius);
      }
      int group = b.group == Group::Doll ? 2 : b.group == Group::Vehicle ? 4 : 1;
      // Bullet needs both masks to agree. A doll has group 2 and mask ~2, so two dolls pass
      // through each other but still meet vehicles (4) and scenery (1).
      world_.addRigidBody(body.get(), group, b.group == Group::Prop ? -1 : ~group);
      shapes_.push_back(std::move(shape));
      bodies_.push_back(std::move(body));
    }
    for (const JointDesc& j : desc.joints) {
      btRigidBody& a = *bodies_[j.body];
      // A negative index ties the joint to Bullet's shared immovable body, so frameB is then in
      // world space.
      btRigidBody& b = j.connected >= 0 ? *bodies_[j.connected] : btTypedConstraint::getFixedBody();
      btMatrix3x3 basis = btMatrix3x3::getIdentity();
      if (j.hinge) {  // the hinge axis (z) as the frame's z, as our layer sets it
        btVector3 z(0, 0, 1), x, y;
        btPlaneSpace1(z, x, y);
        // The constructor takes rows, so the components are interleaved to make x, y and z the
        // columns.
        basis = btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
      }
      btTransform frameA(basis, btVector3(j.anchor.x, j.anchor.y, j.anchor.z));
      // The same joint frame seen from b, so the joint starts without error. With a at x = 2, b at
      // x = 5 and an anchor of 1, frameB sits at -3 + 1 = -2.
      btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
      std::unique_ptr<btTypedConstraint> c;
      if (j.hinge) {
        auto h = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
        // Degrees per second become radians per second, and the force becomes the largest impulse
        // of one step.
        if (j.motor) h->enableAngularMotor(true, j.motorVelocity * 3.14159265f / 180, j.motorForce * kStep);
        c = std::move(h);
      } else {
        c = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
      }
      c->setBreakingImpulseThreshold(j.breakForce * kStep);
      // True turns off collisions between the two joined bodies, which often overlap at the
      // anchor.
      world_.addConstraint(c.get(), true);
      joints_.push_back(std::move(c));
    }
    poses_.resize(bodies_.size());
  }
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;

  ~RawScene() {
    // Joints go first, since removing one also takes its reference out of the bodies it links.
    for (auto& c : joints_) world_.removeConstraint(c.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }

  void step() {
    // Fires at step 0 and then every 120 steps. The quotient numbers the launch, so step 240 is
    // launch 2.
    if (steps_ % 120 == 0 && !desc_.projectiles.empty()) {
      for (size_t k = 0; k < desc_.projectiles.size(); ++k) {
        Vec3 p, v;
        projectileStart(desc_, k, steps_ / 120, p, v);
        btRigidBody& rb = *bodies_[desc_.projectiles[k]];
        btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        rb.setWorldTransform(t);
        rb.setInterpolationWorldTransform(t);
        rb.setLinearVelocity(btVector3(v.x, v.y, v.z));
        // Setting a velocity does not wake a sleeping body, so it is woken by force.
        rb.activate(true);
      }
    }
    // Zero substeps makes Bullet take exactly one step of kStep, with no time carried over and no
    // interpolation.
    world_.stepSimulation(kStep, 0);
    // What drawing needs from every step.
    for (size_t i = 0; i < bodies_.size(); ++i) poses_[i] = bodies_[i]->getWorldTransform();
    ++steps_;
  }
  Vec3 position(int body) const {
    const btVector3& o = poses_[body].getOrigin();
    return {o.x(), o.y(), o.z()};
  }

 private:
  void addStatic(const BoxDesc& b, bool trigger) {
    auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Bullet skips pairs in which both objects are inactive. A trigger stays active so that it
    // still registers a body asleep inside it, while scenery sleeps and costs less.
    o->setActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_.addCollisionObject(o.get(), 1, -1);
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(o));
  }

  // A reference, not a copy: step() reads it, so the description must outlive the scene.
  const SceneDesc& desc_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  // Holds the shapes of statics and bodies together, so its indices do not match bodies_. Declared
  // before both, it is destroyed after them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
  std::vector<btTransform> poses_;
  int steps_ = 0;
};

}  // namespace tumble::bench
