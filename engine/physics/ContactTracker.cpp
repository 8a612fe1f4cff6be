/*
 * Compares the colliders touching after this step with those of the last one and tells their
 * behaviours what changed. collect() flattens Bullet's manifolds into sorted points, groups these
 * into one Touch per pair, and merges that list with previous_ to fill pending_. deliver() then
 * calls the handlers and empties pending_. Handlers run while pending_ and scratch_ are being
 * walked, so neither collect() nor deliver() may be called from one.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

namespace {
// Has to agree with the order raw_ is sorted in; otherwise the merge in collect() would miss
// matching pairs and report false exits and enters.
bool before(const Collider* a1, const Collider* b1, const Collider* a2, const Collider* b2) {
  if (a1->instanceId() != a2->instanceId()) return a1->instanceId() < a2->instanceId();
  return b1->instanceId() < b2->instanceId();
}
}  // namespace

void ContactTracker::collect(BulletWorld& world) {
  raw_.clear();
  btCollisionDispatcher& d = world.dispatcher();
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    // Predictive manifolds are left out because their bodies have not met yet.
    if (m->getNumContacts() == 0 || world.isPredictive(m)) continue;
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // Bullet also keeps points for surfaces that are merely near. A distance of 0.02 is dropped
      // here, while 0.004 or any overlap (negative) counts as touching.
      if (p.getDistance() > kTouchDistance) continue;
      Collider* a = PhysicsWorld::colliderOf(o0, p.m_index0);
      Collider* b = PhysicsWorld::colliderOf(o1, p.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from body 1 towards body 0.
      Point pt{bullet::fromBt(p.getPositionWorldOnA()), bullet::fromBt(p.getPositionWorldOnB()),
               bullet::fromBt(p.m_normalWorldOnB), p.getDistance()};
      // The older collider goes first, so a pair has one form whichever way Bullet stores it. Ids
      // 7 and 3 become 3 and 7, with the surface points swapped and the normal turned round to
      // match.
      if (b->instanceId() < a->instanceId()) {
        std::swap(a, b);
        std::swap(pt.onA, pt.onB);
        pt.normal = -pt.normal;
      }
      raw_.push_back({a->instanceId(), b->instanceId(), static_cast<uint32_t>(raw_.size()), a, b, pt});
    }
  }
  std::sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) {
    if (x.ka != y.ka) return x.ka < y.ka;
    if (x.kb != y.kb) return x.kb < y.kb;
    return x.seq < y.seq;
  });

  current_.clear();
  points_.clear();
  for (const Raw& r : raw_) {
    // Sorting has put a pair's points side by side, even those from different manifolds, so a
    // change of pair starts a new Touch and its points are one run in points_.
    if (current_.empty() || current_.back().a != r.a || current_.back().b != r.b)
      current_.push_back({r.a, r.b, r.a->isTrigger() || r.b->isTrigger(), static_cast<uint32_t>(points_.size()), 0});
    points_.push_back(r.point);
    ++current_.back().count;
  }

  // Both lists are in pair order: one merge finds what began, stayed and ended. A pair that
  // changed kind (a trigger turned solid) ends as the one and begins as the other.
  pending_.clear();
  size_t i = 0, k = 0;
  while (i < current_.size() || k < previous_.size()) {
    // With 1-2 and 1-4 now and 1-2 and 1-3 before, 1-2 stays, 1-3 exits and 1-4 enters. The size
    // tests come first so that neither list is read past its end.
    bool takeNew = k == previous_.size() ||
                   (i < current_.size() && before(current_[i].a, current_[i].b, previous_[k].a, previous_[k].b));
    bool takeOld = i == current_.size() ||
                   (k < previous_.size() && before(previous_[k].a, previous_[k].b, current_[i].a, current_[i].b));
    if (takeNew) {
      pending_.push_back({Phase::Enter, current_[i++]});
    } else if (takeOld) {
      pending_.push_back({Phase::Exit, previous_[k++]});
    } else {
      if (current_[i].trigger == previous_[k].trigger) {
        pending_.push_back({Phase::Stay, current_[i]});
      } else {
        pending_.push_back({Phase::Exit, previous_[k]});
        pending_.push_back({Phase::Enter, current_[i]});
      }
      ++i, ++k;
    }
  }
  // The copied first and count go stale once points_ is refilled, which is why an exit carries no
  // contacts.
  previous_ = current_;
}

void ContactTracker::deliver() {
  for (const Pending& p : pending_) {
    if (p.touch.trigger) continue;
    if (!p.touch.a->inWorld_ || !p.touch.b->inWorld_) continue;
    deliverCollision(p.phase, p.touch, *p.touch.a, *p.touch.b, 1.0f);
    // The first side's handler may have removed either collider, so the second side is told only
    // if both are still in the world.
    if (!p.touch.a->inWorld_ || !p.touch.b->inWorld_) continue;
    deliverCollision(p.phase, p.touch, *p.touch.b, *p.touch.a, -1.0f);
  }
  for (const Pending& p : pending_) {
    if (!p.touch.trigger) continue;
    if (!p.touch.a->inWorld_ || !p.touch.b->inWorld_) continue;
    deliverTrigger(p.phase, *p.touch.a, *p.touch.b);
    if (!p.touch.a->inWorld_ || !p.touch.b->inWorld_) continue;
    deliverTrigger(p.phase, *p.touch.b, *p.touch.a);
  }
  pending_.clear();
  // A handler may have taken a collider out of the world: its pairs go without an exit.
  std::erase_if(previous_, [](const Touch& t) { return !t.a->inWorld_ || !t.b->inWorld_; });
}

void ContactTracker::deliverCollision(Phase phase, const Touch& t, Collider& self, Collider& other, float sign) {
  const std::vector<Behaviour*>& receivers = self.receivers();
  if (receivers.empty()) return;
  scratch_ = receivers;  // a handler may add components, which renews the collider's list
  Collision c;
  c.thisCollider = &self;
  c.collider = &other;
  c.rigidbody = other.owner_;
  c.object = &other.object();
  // Scenery has no body and counts as standing still.
  Vec3 mine = self.owner_ ? self.owner_->preStepVelocity_ : Vec3{};
  Vec3 theirs = other.owner_ ? other.owner_->preStepVelocity_ : Vec3{};
  c.relativeVelocity = mine - theirs;
  if (phase != Phase::Exit) {
    c.contacts.reserve(t.count);
    for (uint32_t i = 0; i < t.count; ++i) {
      // Points are stored as seen from a. With sign -1 the receiver is b, so it gets the point on
      // a and the reversed normal.
      const Point& p = points_[t.first + i];
      // Where this collider meets the other's surface.
      c.contacts.push_back({sign > 0 ? p.onB : p.onA, p.normal * sign, p.separation});
    }
  }
  for (Behaviour* b : scratch_) {
    // Asked just before each call, since an earlier handler may have disabled this behaviour.
    if (!b->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter:
        b->onCollisionEnter(c);
        break;
      case Phase::Stay:
        b->onCollisionStay(c);
        break;
      case Phase::Exit:
        b->onCollisionExit(c);
        break;
    }
  }
}

void ContactTracker::deliverTrigger(Phase phase, Collider& self, Collider& other) {
  const std::vector<Behaviour*>& receivers = self.receivers();
  if (receivers.empty()) return;
  scratch_ = receivers;
  for (Behaviour* b : scratch_) {
    if (!b->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter:
        b->onTriggerEnter(other);
        break;
      case Phase::Stay:
        b->onTriggerStay(other);
        break;
      case Phase::Exit:
        b->onTriggerExit(other);
        break;
    }
  }
}

// previous_ holds plain pointers whose ids the next collect() reads, so a collider has to be
// dropped from it before it is deleted.
void ContactTracker::forget(const Collider& c) {
  // Pairs waiting for delivery are skipped there, by the collider's inWorld_.
  std::erase_if(previous_, [&c](const Touch& t) { return t.a == &c || t.b == &c; });
}

}  // namespace tumble
