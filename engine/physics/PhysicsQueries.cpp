// The world's ray casts and sphere overlaps.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <map>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

namespace {

// Ray ends are worked out as origin plus direction times length, so the default infinite distance
// has to be cut to a finite one: infinity times a zero component would give NaN.
constexpr float kLongestRay = 1e6f;

// Serves both ray queries. With `all_` false, `hits` holds at most one entry, the nearest so far,
// and the ray is shortened at each hit; with `all_` true, each accepted hit is appended and the
// ray keeps its full length.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers, bool all)
      : from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all) {}

  // A collider the mask refuses is never a hit, so its exact ray test is skipped.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // This passes a compound body as soon as one of its colliders is accepted, so
    // `addSingleResult` has to check again the collider that was really hit.
    return RayResultCallback::needsCollision(proxy) &&
           PhysicsWorld::anyColliderOf(
               *static_cast<const btCollisionObject*>(proxy->m_clientObject),
               [this](const Collider& c) { return PhysicsWorld::queryAccepts(c, mask_, triggers_); });
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports the child's index in `m_triangleIndex`; -1 stands for a
    // hit that came without shape info.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::colliderOf(*r.m_collisionObject, child);
    // Returning the unchanged fraction leaves the ray's reach as it was, so a refused collider
    // does not hide those behind it.
    if (!c || !PhysicsWorld::queryAccepts(*c, mask_, triggers_)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    // The hit fraction runs from 0 at `from_` to 1 at `to_`: on a ray 10 units long, 0.25 gives a
    // distance of 2.5.
    hit.point = bullet::fromBt(from_.lerp(to_, r.m_hitFraction));
    hit.normal = bullet::fromBt(normal.normalized());
    hit.distance = static_cast<float>((to_ - from_).length() * r.m_hitFraction);
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    m_collisionObject = r.m_collisionObject;
    if (all_) {
      hits.push_back(hit);
      return m_closestHitFraction;  // keep going: every hit is wanted
    }
    if (hits.empty() || hit.distance < hits.front().distance) hits.assign(1, hit);
    // Bullet skips whatever lies beyond this fraction, so later candidates only matter when they
    // are nearer.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  btVector3 from_, to_;
  LayerMask mask_;
  QueryTriggers triggers_;
  bool all_;
};

// Gathers the colliders that touch a probe object, keyed by collider, each with its most negative
// contact distance. The probe is held by reference and must outlive the collector.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  /// `which` (may be empty): only colliders it is true for are wanted. `firstOnly`: one overlap
  /// answers the question, so the exact tests stop once one is found.
  OverlapCollector(const btCollisionObject& probe, LayerMask mask, QueryTriggers triggers,
                   std::function<bool(const Collider&)> which, bool firstOnly)
      : probe_(probe), mask_(mask), triggers_(triggers), which_(std::move(which)), firstOnly_(firstOnly) {}

  // A collider that is not wanted is never listed, so its exact overlap test is skipped.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (firstOnly_ && !depth.empty()) return false;
    return ContactResultCallback::needsCollision(proxy) &&
           PhysicsWorld::anyColliderOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                       [this](const Collider& c) { return wanted(c); });
  }

  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can also report points where the surfaces are still apart; a positive distance is
    // such a gap, while exactly 0 counts as touching.
    if (p.getDistance() > 0) return 0;
    // The probe may arrive on either side of the pair, and the child index must be taken from the
    // same side as the other object, or a compound would yield the wrong collider.
    bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
    Collider* c = PhysicsWorld::colliderOf(other, probeFirst ? index1 : index0);
    if (!c || !wanted(*c)) return 0;
    auto [it, fresh] = depth.emplace(c, p.getDistance());
    // Overlap distances are negative, so the minimum is the deepest: -0.1 followed by -0.3 leaves
    // -0.3.
    if (!fresh) it->second = std::min(it->second, p.getDistance());
    return 0;
  }

  std::map<Collider*, float> depth;

 private:
  bool wanted(const Collider& c) const {
    // An empty `which` has to be tested before the call, since calling an empty `std::function`
    // throws.
    return PhysicsWorld::queryAccepts(c, mask_, triggers_) && (!which_ || which_(c));
  }

  const btCollisionObject& probe_;
  LayerMask mask_;
  QueryTriggers triggers_;
  std::function<bool(const Collider&)> which_;
  bool firstOnly_;
};

// The deepest overlap of each wanted collider with the sphere (with `firstOnly`, of at least one
// when any overlaps).
std::map<Collider*, float> sphereDepths(btCollisionWorld& world, const Vec3& center, float radius, LayerMask mask,
                                        QueryTriggers triggers, std::function<bool(const Collider&)> which,
                                        bool firstOnly) {
  btSphereShape sphere(radius);
  // The probe is never added to the world; it and its shape need to live only as long as the
  // contact test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::toBt(center)));
  OverlapCollector cb(probe, mask, triggers, std::move(which), firstOnly);
  world.contactTest(&probe, cb);
  // A member of a local is not moved implicitly on return, so without `std::move` the map would be
  // copied.
  return std::move(cb.depth);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  // The limit is on the squared length: a direction shorter than about 1e-6 is too short to
  // normalise reliably and finds nothing.
  if (direction.sqrLength() < 1e-12f || maxDistance <= 0) return std::nullopt;
  // Must come before the test, because colliders promise that a changed shape or trigger flag
  // takes effect by the next query.
  prepareQuery();
  btVector3 from = bullet::toBt(origin);
  btVector3 to = bullet::toBt(origin + direction.normalized() * std::min(maxDistance, kLongestRay));
  RayCollector cb(from, to, mask, triggers, false);
  bullet_->world().rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  if (direction.sqrLength() < 1e-12f || maxDistance <= 0) return {};
  prepareQuery();
  btVector3 from = bullet::toBt(origin);
  btVector3 to = bullet::toBt(origin + direction.normalized() * std::min(maxDistance, kLongestRay));
  RayCollector cb(from, to, mask, triggers, true);
  bullet_->world().rayTest(from, to, cb);
  // One hit per collider (a compound's children are separate colliders), nearest first.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
  });
  std::vector<RaycastHit> out;
  // Relies on the sort above: the first entry met for a collider is its nearest. Hits A at 2, B at
  // 3 and A at 5 come out as A at 2, B at 3.
  for (const RaycastHit& h : cb.hits)
    if (std::none_of(out.begin(), out.end(), [&h](const RaycastHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

bool PhysicsWorld::overlapsSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                  const std::function<bool(const Collider&)>& which) {
  if (radius <= 0) return false;
  prepareQuery();
  // Only whether the map is empty matters here, so `firstOnly` is set and the search can stop
  // early.
  return !sphereDepths(bullet_->world(), center, radius, mask, triggers, which, true).empty();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  if (radius <= 0) return {};
  prepareQuery();
  std::map<Collider*, float> depth = sphereDepths(bullet_->world(), center, radius, mask, triggers, {}, false);
  // The map is ordered by pointer value, which can differ from run to run, so the entries are
  // copied out to be sorted.
  std::vector<std::pair<float, Collider*>> found;
  for (auto& [c, d] : depth) found.emplace_back(d, c);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Ascending order puts the deepest first, as depths are zero or negative: -0.3 comes before
    // -0.1.
    if (a.first != b.first) return a.first < b.first;
    return a.second->instanceId() < b.second->instanceId();
  });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace tumble
