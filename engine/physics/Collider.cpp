/*
 * Ties a component's shape to the physics world. Enabling adds the collider and disabling removes
 * it; in between, setters store their value and report the change, while outside the world they
 * only store it. The Bullet shape is made on demand by shape() and kept until a dimension or the
 * object's scale changes. bounds() and receivers() answer from the same cached state, each
 * checking first that it still holds.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

Collider::Collider() = default;

Collider::~Collider() {
  // A collider deleted without its lifecycle (engine teardown paths) must not leave Bullet
  // pointing at its shape.
  if (inWorld_) {
    // During teardown the engine or its physics service may already be gone, so neither is taken
    // for granted here.
    if (PhysicsWorld* w = Engine::currentOrNull() ? Engine::current().findService<PhysicsWorld>() : nullptr)
      w->removeCollider(*this);
  }
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (inWorld_) PhysicsWorld::current().colliderChanged(*this);
}

void Collider::setFriction(float friction) {
  if (friction_ == friction) return;
  friction_ = friction;
  if (inWorld_) PhysicsWorld::current().colliderChanged(*this);
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void Collider::shapeChanged() {
  shapeDirty_ = true;
  if (inWorld_) PhysicsWorld::current().colliderChanged(*this);
}

void Collider::onEnable() { PhysicsWorld::current().addCollider(*this); }
void Collider::onDisable() { PhysicsWorld::current().removeCollider(*this); }
void Collider::onDestroy() { PhysicsWorld::current().forgetIgnores(*this); }

btCollisionShape& Collider::shape() {
  Vec3 scale = transform().lossyScale();
  // A mirrored object has a negative scale, which would otherwise reach makeShape() as a negative
  // size.
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (shapeDirty_ || !shape_ || !(scale == shapeScale_)) {
    shape_ = makeShape(scale);
    // The shape leads back to its collider; each rebuilt shape needs the pointer set again.
    shape_->setUserPointer(this);
    shapeScale_ = scale;
    shapeDirty_ = false;
  }
  return *shape_;
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search ends at the first object that has a Rigidbody. If that one is disabled the result
  // is null, even when an ancestor further up has an enabled one.
  for (SceneObject* o = &object(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>()) return rb->isActiveAndEnabled() ? rb : nullptr;
  return nullptr;
}

Bounds Collider::bounds() const {
  Vec3 scale = transform().lossyScale();
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // The world may hold the present shape; a stale one is measured from a fresh copy instead.
  std::unique_ptr<btCollisionShape> fresh;
  const btCollisionShape* s = shape_.get();
  if (!s || shapeDirty_ || !(scale == shapeScale_)) {
    // This method is const, so the copy is measured and dropped; shape_ and shapeDirty_ stay as
    // they are for shape() to deal with.
    fresh = makeShape(scale);
    s = fresh.get();
  }
  btTransform pose = bullet::toBt(transform().transformPoint(center_), transform().rotation());
  btVector3 lo, hi;
  if (s->isConvex()) {
    // Bullet pads its own bounds; the furthest surface point along each axis is exact.
    auto& convex = *static_cast<const btConvexShape*>(s);
    for (int i = 0; i < 3; ++i) {
      btVector3 axis(0, 0, 0);
      axis[i] = 1;
      btVector3 local = axis * pose.getBasis();  // the world axis in the shape's frame
      hi[i] = (pose * convex.localGetSupportingVertex(local))[i];
      lo[i] = (pose * convex.localGetSupportingVertex(-local))[i];
    }
  } else {
    s->getAabb(pose, lo, hi);
  }
  Vec3 a = bullet::fromBt(lo), b = bullet::fromBt(hi);
  return {(a + b) * 0.5f, (b - a) * 0.5f};
}

// The list is rebuilt only when its signature changes. The sum over component ids notices a
// component added or removed on either object, whatever their order. Disabled behaviours are
// listed too, so callers check that at delivery. The reference is to the cache itself, which a
// later call may refill.
const std::vector<Behaviour*>& Collider::receivers() {
  SceneObject* own = &object();
  Rigidbody* body = owner_;
  SceneObject* bodyObject = body && &body->object() != own ? &body->object() : nullptr;
  size_t signature = 0;
  auto sign = [&signature](SceneObject* o) {
    for (auto& c : o->components()) signature += static_cast<size_t>(c->instanceId()) * 2654435761u + 1;
  };
  sign(own);
  if (bodyObject) sign(bodyObject);
  // Mixing in the body's object renews the list when the collider passes to another body.
  signature ^= reinterpret_cast<uintptr_t>(bodyObject);
  if (signature != receiverSignature_) {
    receivers_ = own->getComponents<Behaviour>();
    if (bodyObject)
      for (Behaviour* b : bodyObject->getComponents<Behaviour>()) receivers_.push_back(b);
    receiverSignature_ = signature;
  }
  return receivers_;
}

}  // namespace tumble
