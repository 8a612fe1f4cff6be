#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

using bullet::fromBt;
using bullet::toBt;
namespace C = RigidbodyConstraints;

namespace {

// The tag in Bullet's user index says which type the user pointer has. An object with neither tag
// must not be cast.
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;

/// Changes whenever a local pose on the way from `t` up to the root is set, or the chain of
/// parents changes: how game-code moves are noticed without callbacks from Transform.
uint64_t chainHash(const Transform& t, int* depth = nullptr, const Transform* stop = nullptr) {
  // Version and address both go in, so a new parent with the same version still changes the hash.
  // The depth counts `t` itself: a root gives 1, its child 2.
  uint64_t h = 1469598103934665603ull;
  int d = 0;
  for (const Transform* p = &t; p && p != stop; p = p->parent()) {
    h = (h ^ p->version()) * 1099511628211ull;
    h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    ++d;
  }
  if (depth) *depth = d;
  return h;
}

// Puts the smaller id first, so colliders 7 and 3 give the key (3, 7) whichever way round they are
// passed.
std::pair<uint64_t, uint64_t> pairKey(const Collider& a, const Collider& b) {
  return {std::min(a.instanceId(), b.instanceId()), std::max(a.instanceId(), b.instanceId())};
}

btTransform worldPose(const Transform& t) { return toBt(t.position(), t.rotation()); }

btTransform colliderPose(const Collider& c) {
  return toBt(c.transform().transformPoint(c.center()), c.transform().rotation());
}

// Drops the sign, so mirroring an object from scale 1 to -1 does not count as a change of shape.
Vec3 absScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

/// Bullet adds this step's impulses onto the feedback of the joints it solves, and leaves the
/// rest (between two kinematic bodies, or of a sleeping island) untouched, so every step starts
/// from zero. Not `btJointFeedback{}`: btVector3's empty constructor leaves that copy undefined.
void clearFeedback(btJointFeedback& fb) {
  fb.m_appliedForceBodyA.setZero();
  fb.m_appliedTorqueBodyA.setZero();
  fb.m_appliedForceBodyB.setZero();
  fb.m_appliedTorqueBodyB.setZero();
}

// Erases the first match and keeps the others in order; a value that is absent is no error.
template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  makeBulletWorld();
}

void PhysicsWorld::makeBulletWorld() {
  bullet_ = std::make_unique<BulletWorld>(
      [this](const btCollisionObject& a, const btCollisionObject& b) { return pairAllowed(a, b); },
      [this](btPersistentManifold& m) { filterContacts(m); });
  bullet_->world().getSolverInfo().m_numIterations = settings_.solverIterations;
  bullet_->world().setGravity(toBt(settings_.gravity));
  used_ = false;
}

void PhysicsWorld::startAfreshIfEmpty() {
  // Bullet's broadphase keeps the shape of everything that was ever in it, and the order it
  // finds contacts in follows that shape: a world that emptied (a scene unloaded) starts anew, so
  // a scene plays the same whatever scenes came before it.
  // What the world keeps of colliders themselves (the pairs told to ignore each other, made
  // before the colliders enter) stays.
  if (used_ && bodies_.empty() && colliders_.empty() && joints_.empty()) makeBulletWorld();
  used_ = true;
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the world goes. Any still here keep (and later free) their
  // Bullet objects, which must first leave the Bullet world; they no longer reach this one.
  btDiscreteDynamicsWorld& w = bullet_->world();
  for (Joint* j : joints_) {
    if (j->constraint_) w.removeConstraint(j->constraint_.get());
    j->inWorld_ = false;
  }
  for (Collider* c : colliders_) {
    if (c->ownObject_) w.removeCollisionObject(c->ownObject_.get());
    c->inWorld_ = false;
  }
  for (Rigidbody* rb : bodies_) w.removeRigidBody(rb->body_.get());
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().service<PhysicsWorld>(); }

void PhysicsWorld::applySettings(const PhysicsSettings& s) {
  assert(s.solverIterations > 0 && "PhysicsSettings: solverIterations must be positive");
  // Has to be worked out before the assignment below overwrites the old matrix. Refiltering visits
  // all objects, so it is kept for real layer changes.
  bool layersChanged = !(s.layers == settings_.layers);
  settings_ = s;
  bullet_->world().getSolverInfo().m_numIterations = s.solverIterations;
  setGravity(s.gravity);
  for (Rigidbody* rb : bodies_) rb->body_->setSleepingThresholds(s.sleepLinearSpeed, s.sleepAngularSpeed);
  if (layersChanged) refilterAll();
}

void PhysicsWorld::setGravity(const Vec3& g) {
  settings_.gravity = g;
  bullet_->world().setGravity(toBt(g));
  for (Rigidbody* rb : bodies_) {
    // Bodies are flagged to disregard the gravity of the Bullet world, so each must be given the
    // new value itself, and woken, or a sleeping one would stay where it hangs.
    rb->applyGravity(g);
    rb->body_->activate(true);
  }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (settings_.layers.collide(a, b) == collide) return;
  settings_.layers.set(a, b, collide);
  refilterAll();
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  auto key = pairKey(a, b);
  // insert and erase both tell whether the set changed, so repeating a call costs no refiltering.
  bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
  if (!changed) return;
  refilterCollider(a);
  refilterCollider(b);
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const { return ignored_.count(pairKey(a, b)) > 0; }

void PhysicsWorld::forgetIgnores(const Collider& c) {
  if (ignored_.empty()) return;
  // The id can stand in either half of a key, so the whole set is searched.
  std::erase_if(ignored_, [id = c.instanceId()](const auto& k) { return k.first == id || k.second == id; });
}

float PhysicsWorld::interpolationFraction() const {
  const TimeState& t = Engine::current().time();
  // Without a fixed step there is nothing to blend, and 1 selects the newest pose.
  if (t.fixedDeltaTime <= 0) return 1;
  // With the last fixed step at 1.000 s, a step of 0.020 s and the time at 1.005 s, the fraction
  // is 0.25.
  return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

// In a compound, a child's index is its place in solids_, which holds because rebuildShape adds
// the children in that order. With a plain shape the index is disregarded and the single solid is
// returned. The result is null for foreign objects, empty bodies and indices out of range.
Collider* PhysicsWorld::colliderOf(const btCollisionObject& o, int childIndex) {
  if (o.getUserIndex() == kColliderTag) return static_cast<Collider*>(o.getUserPointer());
  if (o.getUserIndex() != kBodyTag) return nullptr;
  auto* rb = static_cast<Rigidbody*>(o.getUserPointer());
  if (rb->compound_)
    return childIndex >= 0 && childIndex < static_cast<int>(rb->solids_.size()) ? rb->solids_[childIndex] : nullptr;
  return rb->solids_.empty() ? nullptr : rb->solids_.front();
}

bool PhysicsWorld::queryAccepts(const Collider& c, LayerMask mask, QueryTriggers triggers) {
  return mask.contains(c.object().layer()) && (triggers == QueryTriggers::Collide || !c.isTrigger());
}

bool PhysicsWorld::anyColliderOf(const btCollisionObject& o, const std::function<bool(const Collider&)>& test) {
  if (o.getUserIndex() == kColliderTag) return test(*static_cast<const Collider*>(o.getUserPointer()));
  if (o.getUserIndex() != kBodyTag) return false;
  const auto* rb = static_cast<const Rigidbody*>(o.getUserPointer());
  return std::any_of(rb->solids_.begin(), rb->solids_.end(), [&](const Collider* c) { return test(*c); });
}

// ---- filtering

bool PhysicsWorld::collidersInteract(const Collider& a, const Collider& b) const {
  if (!settings_.layers.collide(a.object().layer(), b.object().layer())) return false;
  return ignored_.empty() || !isIgnoring(a, b);
}

// Decides for whole Bullet objects: one pair of colliders that may interact is enough to let them
// through. filterContacts later removes the points of the pairs that may not.
bool PhysicsWorld::pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
  // Finds the Rigidbody behind the object: itself for a body, the owner for a trigger on a body,
  // null for scenery.
  Rigidbody* ra = a.getUserIndex() == kBodyTag       ? static_cast<Rigidbody*>(a.getUserPointer())
                  : a.getUserIndex() == kColliderTag ? static_cast<Collider*>(a.getUserPointer())->owner_
                                                     : nullptr;
  Rigidbody* rb = b.getUserIndex() == kBodyTag       ? static_cast<Rigidbody*>(b.getUserPointer())
                  : b.getUserIndex() == kColliderTag ? static_cast<Collider*>(b.getUserPointer())->owner_
                                                     : nullptr;
  if (!ra && !rb) return false;  // scenery against scenery
  if (ra == rb) return false;    // a body against its own triggers
  bool trigger = (a.getUserIndex() == kColliderTag && static_cast<Collider*>(a.getUserPointer())->isTrigger()) ||
                 (b.getUserIndex() == kColliderTag && static_cast<Collider*>(b.getUserPointer())->isTrigger());
  // Solid contacts need something that moves by physics; triggers notice kinematic bodies too.
  if (!trigger && !((ra && !ra->isKinematic()) || (rb && !rb->isKinematic()))) return false;
  // Runs `f` on the colliders behind an object until one call returns true. A body without solids
  // gives false, so it touches nothing.
  auto each = [](const btCollisionObject& o, auto&& f) {
    if (o.getUserIndex() == kColliderTag) return f(static_cast<Collider*>(o.getUserPointer()));
    for (Collider* c : static_cast<Rigidbody*>(o.getUserPointer())->solids_)
      if (f(c)) return true;
    return false;
  };
  return each(a, [&](Collider* ca) { return each(b, [&](Collider* cb) { return collidersInteract(*ca, *cb); }); });
}

void PhysicsWorld::filterContacts(btPersistentManifold& m) const {
  // Only compound shapes hide several colliders behind one Bullet object.
  auto compound = [](const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag && static_cast<Rigidbody*>(o->getUserPointer())->compound_ != nullptr;
  };
  const btCollisionObject* o0 = m.getBody0();
  const btCollisionObject* o1 = m.getBody1();
  if (!compound(o0) && !compound(o1)) return;
  // Goes backwards because Bullet fills the gap of a removed point with the last one; counting
  // upwards would skip that point.
  for (int i = m.getNumContacts() - 1; i >= 0; --i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    Collider* a = colliderOf(*o0, p.m_index0);
    Collider* b = colliderOf(*o1, p.m_index1);
    if (!a || !b || !collidersInteract(*a, *b)) m.removeContactPoint(i);
  }
}

void PhysicsWorld::refilterAll() {
  for (Rigidbody* rb : bodies_) bullet_->refilter(*rb->body_);
  for (Collider* c : colliders_)
    if (c->ownObject_) bullet_->refilter(*c->ownObject_);
}

// Triggers and scenery have a Bullet object of their own, while a solid shares its body's, so
// there the whole body is refiltered. A collider not placed yet is judged when flush places it.
void PhysicsWorld::refilterCollider(const Collider& c) {
  if (!c.inWorld_) return;
  if (c.ownObject_)
    bullet_->refilter(*c.ownObject_);
  else if (c.owner_ && c.owner_->body_)
    bullet_->refilter(*c.owner_->body_);
}

// ---- bodies

void PhysicsWorld::addBody(Rigidbody& rb) {
  assert(!rb.body_ && "PhysicsWorld::addBody: the body is in the world already");
  startAfreshIfEmpty();
  rb.empty_ = std::make_unique<btCompoundShape>();
  btTransform pose = worldPose(rb.transform());
  btRigidBody::btRigidBodyConstructionInfo info(rb.def_.mass, nullptr, rb.empty_.get(), btVector3(0, 0, 0));
  info.m_startWorldTransform = pose;
  rb.body_ = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *rb.body_;
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setUserIndex(kBodyTag);
  body.setUserPointer(&rb);
  body.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
  rb.solids_.clear();
  rb.applyMassAndFlags();
  rb.applyGravity(settings_.gravity);
  rb.dampingStep_ = -1;
  bullet_->world().addRigidBody(&body, 1, -1);
  settlePose(rb, pose);
  bodies_.push_back(&rb);
  dirty_ = true;
}

// Makes `pose` a fresh start. Previous and current pose become equal, so nothing is blended from
// the old place; a pending move target is dropped; frozen axes are held here from now on. The new
// hash keeps followTransform from taking the present Transform for a move.
void PhysicsWorld::settlePose(Rigidbody& rb, const btTransform& pose) {
  rb.chainHash_ = chainHash(rb.transform(), &rb.depth_);
  rb.frozenPosition_ = fromBt(pose.getOrigin());
  rb.prevPosition_ = rb.currPosition_ = fromBt(pose.getOrigin());
  rb.prevRotation_ = rb.currRotation_ = fromBt(pose.getRotation());
  rb.hasMoveTarget_ = false;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  if (!rb.body_) return;
  // Loops over a copy, because unbuildJoint erases the joint from rb.joints_. The constraints have
  // to go before the body they refer to.
  for (Joint* j : std::vector<Joint*>(rb.joints_)) unbuildJoint(*j);
  // Its colliders fall back to scenery (or to a body further up) at the next flush.
  for (Collider* c : rb.solids_) c->owner_ = nullptr;
  rb.solids_.clear();
  // The solids were let go above without a shape rebuild for each. What still names this body now
  // are its triggers, whose separate Bullet objects must be removed.
  for (Collider* c : colliders_)
    if (c->owner_ == &rb) unplace(*c);
  bullet_->world().removeRigidBody(rb.body_.get());
  eraseValue(bodies_, &rb);
  // The body goes before the shapes it may still point at.
  rb.body_.reset();
  rb.compound_.reset();
  rb.empty_.reset();
  dirty_ = true;
}

void PhysicsWorld::kinematicChanged(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  // Where it is drawn is where it starts: the Transform, which a kinematic body follows.
  btTransform pose = rb.isKinematic() ? body.getWorldTransform() : worldPose(rb.transform());
  // Leaving and entering again makes Bullet form the body's pairs anew, so pairAllowed judges them
  // by the present kinematic state.
  bullet_->world().removeRigidBody(&body);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  rb.applyMassAndFlags();
  // Clears the interpolation velocities too, so no motion is carried over from before the switch.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rb.applyGravity(settings_.gravity);
  bullet_->world().addRigidBody(&body, 1, -1);
  settlePose(rb, pose);
}

void PhysicsWorld::teleport(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  btTransform pose = worldPose(rb.transform());
  body.setWorldTransform(pose);
  // Moves both poses together, so their difference, which syncBodies reads as the travel of a
  // kinematic body, stays zero. The body's velocity is left as it was.
  body.setInterpolationWorldTransform(pose);
  body.activate(true);
  // prepareQuery refreshes bounds only after a step, so a body moved in between needs its own
  // updated here for ray casts to find it.
  bullet_->world().updateSingleAabb(&body);
  settlePose(rb, pose);
}

// Chooses the simplest shape that fits: the empty one, the collider's own shape if it is a single
// solid on the body's object with no centre offset, or else a compound with one child per solid.
void PhysicsWorld::rebuildShape(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  // Taking the body out drops the pairs and contacts that belong to its old shape.
  bullet_->world().removeRigidBody(&body);
  // Keeps the old compound alive until the body points at its new shape.
  std::unique_ptr<btCompoundShape> old = std::move(rb.compound_);
  btTransform inverse = worldPose(rb.transform()).inverse();
  auto offset = [&](Collider& c) { return inverse * colliderPose(c); };
  if (rb.solids_.empty()) {
    body.setCollisionShape(rb.empty_.get());
  } else if (rb.solids_.size() == 1 && &rb.solids_[0]->object() == &rb.object() && rb.solids_[0]->center() == Vec3{}) {
    body.setCollisionShape(&rb.solids_[0]->shape());
  } else {
    // With more than eight children the compound gets Bullet's bounding tree; with fewer they are
    // simply tested in turn.
    auto compound = std::make_unique<btCompoundShape>(rb.solids_.size() > 8);
    for (Collider* c : rb.solids_) compound->addChildShape(offset(*c), &c->shape());
    body.setCollisionShape(compound.get());
    rb.compound_ = std::move(compound);
  }
  old.reset();
  // One Bullet body has one friction value, so the highest among its solids wins: 0.2 and 0.7 give
  // 0.7.
  float friction = rb.solids_.empty() ? 0.5f : 0;
  for (Collider* c : rb.solids_) friction = std::max(friction, c->friction());
  body.setFriction(friction);
  rb.applyMassAndFlags();
  bullet_->world().addRigidBody(&body, 1, -1);
  rb.shapeDirty_ = false;
}

// ---- colliders

void PhysicsWorld::addCollider(Collider& c) {
  assert(!c.inWorld_ && "PhysicsWorld::addCollider: the collider is in the world already");
  startAfreshIfEmpty();
  c.inWorld_ = true;
  colliders_.push_back(&c);
  dirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (!c.inWorld_) return;
  // Comes first because a solid's body must stop using the collider's shape before the collider
  // can go.
  unplace(c);
  c.inWorld_ = false;
  eraseValue(colliders_, &c);
  contacts_.forget(c);
}

// Takes the collider out now and leaves the next flush to place it again, which reads its shape,
// friction and trigger flag afresh.
void PhysicsWorld::colliderChanged(Collider& c) {
  if (!c.inWorld_) return;
  unplace(c);
  dirty_ = true;
}

// A solid on a body just joins solids_ and waits for rebuildShape. Triggers, and colliders without
// a body, get a Bullet object of their own.
void PhysicsWorld::place(Collider& c, Rigidbody* owner) {
  c.owner_ = owner;
  if (owner && !c.isTrigger()) {
    owner->solids_.push_back(&c);
    owner->shapeDirty_ = true;
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(&c.shape());
  obj->setFriction(c.friction());
  obj->setUserIndex(kColliderTag);
  obj->setUserPointer(&c);
  // A trigger on a body is moved by followTriggers after each step, hence kinematic; without a
  // body the object counts as static.
  int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Triggers stay awake so sleeping bodies inside them still count; scenery sleeps and has its
  // bounds refreshed only when moved.
  if (c.isTrigger())
    obj->setActivationState(DISABLE_DEACTIVATION);
  else
    obj->setActivationState(ISLAND_SLEEPING);
  if (owner) {
    // The offset is measured between Transforms but applied to Bullet's pose, so the trigger
    // starts where the simulation has the body, even if the Transform shows it elsewhere.
    btTransform offset = worldPose(owner->transform()).inverse() * colliderPose(c);
    c.offsetPosition_ = fromBt(offset.getOrigin());
    c.offsetRotation_ = fromBt(offset.getRotation());
    obj->setWorldTransform(owner->body_->getWorldTransform() * offset);
  } else {
    obj->setWorldTransform(colliderPose(c));
  }
  c.chainHash_ = chainHash(c.transform());
  bullet_->world().addCollisionObject(obj.get(), 1, -1);
  c.ownObject_ = std::move(obj);
}

void PhysicsWorld::unplace(Collider& c) {
  if (c.ownObject_) {
    bullet_->world().removeCollisionObject(c.ownObject_.get());
    c.ownObject_.reset();
  } else if (Rigidbody* owner = c.owner_) {
    eraseValue(owner->solids_, &c);
    // At once: the body's shape may point at this collider's shape, which can go after this.
    if (owner->body_) rebuildShape(*owner);
  }
  c.owner_ = nullptr;
}

void PhysicsWorld::flush() {
  if (!dirty_) return;
  dirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    Rigidbody* owner = c.attachedRigidbody();
    // A Rigidbody that has no Bullet body is not in the world, so its colliders count as scenery.
    // addBody marks the world dirty, and the next flush hands them over.
    if (owner && !owner->body_) owner = nullptr;
    // An own object means trigger or scenery, an owner alone means a solid in a body's shape, and
    // neither means not placed yet.
    bool placed = c.ownObject_ || c.owner_;
    if (placed && c.owner_ == owner) continue;
    if (placed) unplace(c);
    place(c, owner);
  }
  // Runs after the loop, so a body that gained five solids is rebuilt once for them, not five
  // times.
  for (Rigidbody* rb : bodies_)
    if (rb->shapeDirty_) rebuildShape(*rb);
}

// Lets a query see components added or changed since the last step. The bounds are refreshed by
// the first query after a step, and later ones reuse them.
void PhysicsWorld::prepareQuery() {
  flush();
  if (aabbsStale_) {
    bullet_->world().updateAabbs();
    aabbsStale_ = false;
  }
}

// ---- joints

void PhysicsWorld::addJoint(Joint& j) {
  if (j.inWorld_) return;
  startAfreshIfEmpty();
  j.inWorld_ = true;
  joints_.push_back(&j);
  // At once when both bodies are there, so the rest pose is the one the joint was made in
  // (a template's), not whatever a pose animation shows by the next step.
  buildJoint(j);
}

void PhysicsWorld::removeJoint(Joint& j) {
  if (!j.inWorld_) return;
  unbuildJoint(j);
  j.inWorld_ = false;
  eraseValue(joints_, &j);
}

// Leaves the joint in joints_, so the next fixedStep tries to build it again unless it is broken
// or has been removed.
void PhysicsWorld::unbuildJoint(Joint& j) {
  if (!j.constraint_) return;
  bullet_->world().removeConstraint(j.constraint_.get());
  // The constraint points at the feedback, so it is freed first.
  j.constraint_.reset();
  j.feedback_.reset();
  if (j.ownBody_) eraseValue(j.ownBody_->joints_, &j);
  if (j.otherBody_) eraseValue(j.otherBody_->joints_, &j);
  j.ownBody_ = j.otherBody_ = nullptr;
}

// Called again for waiting joints at every fixed step, so each early return must be harmless to
// repeat.
void PhysicsWorld::buildJoint(Joint& j) {
  if (j.constraint_ || j.broken_) return;
  Rigidbody* a = j.object().getComponent<Rigidbody>();
  if (!a) {
    // Remembered per joint, or the message would be logged again at each step.
    if (!j.reportedNoBody_)
      logLine("Joint on " + j.object().name() + ": the object has no Rigidbody; it holds nothing");
    j.reportedNoBody_ = true;
    return;
  }
  if (!a->body_) return;
  Rigidbody* b = j.connected_.get();
  // A joint whose other body was destroyed holds nothing (rather than pinning to the world).
  if (j.hasConnected_ && (!b || !b->body_)) return;
  if (b == a) {
    logLine("Joint on " + j.object().name() + ": connected to its own body; it holds nothing");
    // hasConnected_ stays true, so later tries stop at the check above: the joint is not pinned to
    // the world and the message is not repeated.
    j.connected_ = nullptr;
    return;
  }
  // The joint's frames come from where the bodies are now, as game code left them.
  followTransform(*a);
  if (b) followTransform(*b);
  const btTransform& poseA = a->body_->getWorldTransform();
  btVector3 anchorWorld = toBt(j.transform().transformPoint(j.anchor_));
  // Both frames describe the same place at this moment, so the joint starts without strain.
  // Without rotation, a body at x = 2, an anchor at world x = 3 and another body at x = 5 give
  // frameA x = 1 and frameB x = -2.
  btTransform frameA(j.frameBasis(), poseA.inverse() * anchorWorld);
  btTransform frameWorld = poseA * frameA;
  // Bullet's fixed body sits at the origin unrotated, so for a joint to the world the world frame
  // serves directly as frameB.
  btRigidBody& other = b ? *b->body_ : btTypedConstraint::getFixedBody();
  btTransform frameB = b ? b->body_->getWorldTransform().inverse() * frameWorld : frameWorld;
  j.constraint_ = j.makeConstraint(*a->body_, other, frameA, frameB);
  j.feedback_ = std::make_unique<btJointFeedback>();
  j.constraint_->setJointFeedback(j.feedback_.get());
  // Bullet's second argument switches collisions between the linked bodies off, hence the
  // negation.
  bullet_->world().addConstraint(j.constraint_.get(), !j.enableCollision_);
  j.ownBody_ = a;
  j.otherBody_ = b;
  j.anchorInBody_ = fromBt(frameA.getOrigin());
  // Lets removeBody find the joints it has to unbuild before the body is freed.
  a->joints_.push_back(&j);
  if (b) b->joints_.push_back(&j);
  a->body_->activate(true);
  if (b) b->body_->activate(true);
}

// ---- the step

void PhysicsWorld::followTransform(Rigidbody& rb) {
  uint64_t h = chainHash(rb.transform(), &rb.depth_);
  // writeBack stores the hash after its own writes, so a difference here means that something else
  // moved the object or a parent.
  if (h == rb.chainHash_) return;
  // Moved by game code since the last step.
  rb.chainHash_ = h;
  // A new scale needs a new shape. The copy is needed because colliderChanged takes the collider
  // out of solids_.
  for (Collider* c : std::vector<Collider*>(rb.solids_))
    if (!(absScale(c->transform()) == c->shapeScale_)) colliderChanged(*c);
  if (rb.compound_) {
    btTransform inverse = worldPose(rb.transform()).inverse();
    // Passing false skips the compound's bounds for each child; they are worked out once after the
    // loop.
    for (size_t k = 0; k < rb.solids_.size(); ++k)
      rb.compound_->updateChildTransform(static_cast<int>(k), inverse * colliderPose(*rb.solids_[k]), false);
    rb.compound_->recalculateLocalAabb();
  }
  if (rb.isKinematic()) {
    // A move, not a jump: Bullet gives the body the velocity from its pose at the last step.
    rb.body_->setWorldTransform(worldPose(rb.transform()));
    bullet_->world().updateSingleAabb(rb.body_.get());
  } else {
    teleport(rb);
  }
}

void PhysicsWorld::syncBodies(double dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    btRigidBody& body = *rb.body_;
    followTransform(rb);
    // A requested move target overrides the pose just taken from the Transform; writeBack clears
    // it after the step.
    if (rb.isKinematic() && rb.hasMoveTarget_) body.setWorldTransform(toBt(rb.movePosition_, rb.moveRotation_));
    // A kinematic body's speed is its travel since the last step: 0.1 units in 0.02 s is 5 units
    // per second. It is recorded before the step because solving contacts changes the velocity of
    // dynamic bodies.
    if (rb.isKinematic())
      rb.preStepVelocity_ =
          dt > 0 ? fromBt(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) /
                       static_cast<float>(dt)
                 : Vec3{};
    else
      rb.preStepVelocity_ = fromBt(body.getLinearVelocity());
    rb.applyDamping(dt);
  }
}

void PhysicsWorld::syncScenery() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    // Skips whatever belongs to a body: solids move with its shape and triggers are moved by
    // followTriggers.
    if (!c.ownObject_ || c.owner_) continue;
    uint64_t h = chainHash(c.transform());
    if (h == c.chainHash_) continue;
    c.chainHash_ = h;
    if (!(absScale(c.transform()) == c.shapeScale_)) {
      // The collider is taken out here, and the second flush in fixedStep places it again before
      // Bullet steps.
      colliderChanged(c);
      continue;
    }
    c.ownObject_->setWorldTransform(colliderPose(c));
    bullet_->world().updateSingleAabb(c.ownObject_.get());
  }
}

void PhysicsWorld::writeBack() {
  order_.clear();
  for (Rigidbody* rb : bodies_) {
    btRigidBody& body = *rb->body_;
    // Shifted for sleeping bodies too, so after a step at rest both poses are equal and blending
    // them shows no motion.
    rb->prevPosition_ = rb->currPosition_;
    rb->prevRotation_ = rb->currRotation_;
    if (rb->isKinematic()) {
      rb->currPosition_ = fromBt(body.getWorldTransform().getOrigin());
      rb->currRotation_ = fromBt(body.getWorldTransform().getRotation());
      // A kinematic body otherwise took its pose from the Transform, so only a move to a target
      // has to be written back.
      if (rb->hasMoveTarget_) {
        rb->hasMoveTarget_ = false;
        order_.push_back(rb);
      }
      continue;
    }
    if (!body.isActive()) continue;
    btVector3 w = body.getAngularVelocity();
    float maxW = rb->def_.maxAngularVelocity;
    // Shortens the spin but keeps its axis: a speed of 14 with a limit of 7 is scaled by 0.5.
    if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    // Frozen coordinates drift by rounding (joints pull in every direction); put them back.
    int bits = rb->def_.constraints;
    btTransform t = body.getWorldTransform();
    bool fixed = false;
    btVector3 v = body.getLinearVelocity();
    const int posBits[3] = {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ};
    for (int axis = 0; axis < 3; ++axis) {
      if (!(bits & posBits[axis])) continue;
      float frozen = axis == 0 ? rb->frozenPosition_.x : axis == 1 ? rb->frozenPosition_.y : rb->frozenPosition_.z;
      if (std::fabs(t.getOrigin()[axis] - frozen) > 1e-6f) {
        t.getOrigin()[axis] = frozen;
        fixed = true;
      }
      v[axis] = 0;
    }
    // With X and Y both frozen only a turn about z may remain, so the x and y parts are dropped
    // and the rest normalised: (0.01, 0, 0.6, 0.8) becomes (0, 0, 0.6, 0.8).
    if ((bits & (C::FreezeRotationX | C::FreezeRotationY)) == (C::FreezeRotationX | C::FreezeRotationY)) {
      btQuaternion q = t.getRotation();
      if (std::fabs(q.x()) > 1e-6f || std::fabs(q.y()) > 1e-6f) {
        t.setRotation(btQuaternion(0, 0, q.z(), q.w()).normalized());
        fixed = true;
      }
    }
    if (fixed) {
      body.setWorldTransform(t);
      body.setLinearVelocity(v);
    }
    rb->currPosition_ = fromBt(t.getOrigin());
    rb->currRotation_ = fromBt(t.getRotation());
    order_.push_back(rb);
  }
  // Parents first, so a child's world pose is set under its parent's new one.
  std::stable_sort(order_.begin(), order_.end(), [](Rigidbody* a, Rigidbody* b) { return a->depth_ < b->depth_; });
  for (Rigidbody* rb : order_) rb->transform().setPositionAndRotation(rb->currPosition_, rb->currRotation_);
  // Needs its own pass after all writes: moving a parent changes the hash of the bodies below it,
  // which would then look moved by game code at the next step.
  for (Rigidbody* rb : order_) rb->chainHash_ = chainHash(rb->transform(), &rb->depth_);
}

// Runs after writeBack, so triggers take the body's corrected pose. Solids have no Bullet object
// of their own and are skipped.
void PhysicsWorld::followTriggers() {
  for (Collider* c : colliders_) {
    if (!c->ownObject_ || !c->owner_ || !c->owner_->body_) continue;
    c->ownObject_->setWorldTransform(c->owner_->body_->getWorldTransform() *
                                     toBt(c->offsetPosition_, c->offsetRotation_));
    bullet_->world().updateSingleAabb(c->ownObject_.get());
  }
}

void PhysicsWorld::checkJoints() {
  // Works on a copy, so a joint leaving joints_ while others are destroyed cannot upset the loop.
  for (Joint* j : std::vector<Joint*>(joints_)) {
    if (!j->constraint_) continue;
    const btJointFeedback& fb = *j->feedback_;
    // Bullet's feedback is the solver's impulse already divided by the step: a force.
    btVector3 force = fb.m_appliedForceBodyA;
    const btTransform& pose = j->ownBody_->body_->getWorldTransform();
    btVector3 arm = pose * toBt(j->anchorInBody_) - pose.getOrigin();
    // The torque about the body's centre includes the anchor force's moment; the joint carries
    // the rest.
    btVector3 torque = fb.m_appliedTorqueBodyA - arm.cross(force);
    j->force_ = fromBt(force);
    j->torque_ = fromBt(torque);
    float f = force.length(), t = torque.length();
    // Force is tested first, so it is the one reported when both are too high. A value equal to
    // its threshold holds, and an infinite threshold is not exceeded. Lengths are not negative, so
    // -1 can stand for an unbroken joint.
    float broke = f > j->breakForce_ ? f : t > j->breakTorque_ ? t : -1;
    if (broke < 0) continue;
    unbuildJoint(*j);
    j->broken_ = true;
    // Only noted here; deliverBreaks calls game code after the loop, when the contacts have been
    // delivered as well.
    breaking_.push_back({Ref<Joint>(j), broke});
    Engine::current().destroy(*j);
  }
}

void PhysicsWorld::deliverBreaks() {
  // Empties the member before any callback runs, so a break recorded meanwhile waits for the next
  // delivery instead of changing the list in use.
  auto list = std::move(breaking_);
  breaking_.clear();
  for (auto& b : list) {
    Joint* j = b.joint.get();
    if (!j) continue;
    // Holds references rather than raw pointers, since one handler may destroy a behaviour that is
    // still waiting for its call.
    std::vector<Ref<Behaviour>> told;
    for (Behaviour* r : j->object().getComponents<Behaviour>()) told.emplace_back(r);
    for (auto& r : told)
      if (r && r->isActiveAndEnabled()) r->onJointBreak(b.force);
  }
}

void PhysicsWorld::sleepWhenStill(Rigidbody& rb) {
  // Held fast to the world for good, a body that stopped stays stopped until something strikes it:
  // after a quarter of a second still (Bullet's own count) it need not wait out the rest of the two
  // seconds others wait before they sleep. Its island (what touches it) still sleeps only when all
  // of it is still.
  constexpr float kStill = 0.25f;
  btRigidBody& body = *rb.body_;
  if (rb.isKinematic() || body.getActivationState() != ACTIVE_TAG || body.getDeactivationTime() < kStill) return;
  body.setDeactivationTime(std::max(body.getDeactivationTime(), gDeactivationTime));
}

void PhysicsWorld::fixedStep(double dt) {
  flush();
  syncBodies(dt);
  syncScenery();
  flush();
  for (size_t i = 0; i < joints_.size(); ++i) buildJoint(*joints_[i]);
  for (Joint* j : joints_) {
    if (!j->constraint_) continue;
    clearFeedback(*j->feedback_);
    j->beforeStep(dt);
    // A joint that may break must go on feeling its load, which a sleeping body no longer gives it.
    if (j->holdsFast() && !j->otherBody_ && std::isinf(j->breakForce_) && std::isinf(j->breakTorque_))
      sleepWhenStill(*j->ownBody_);
  }
  bullet_->world().stepSimulation(static_cast<btScalar>(dt), 0);
  ++steps_;
  aabbsStale_ = true;
  writeBack();
  followTriggers();
  checkJoints();
  contacts_.collect(*bullet_);
  contacts_.deliver();
  deliverBreaks();
}

}  // namespace tumble
