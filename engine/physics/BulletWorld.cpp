#include "engine/physics/BulletWorld.h"

#include <algorithm>

namespace tumble {

class BulletWorld::Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(PairFilter f) : filter_(std::move(f)) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // A callback set on the pair cache replaces Bullet's own group and mask test, so only this
    // answer decides the pair.
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a && b && filter_(*a, *b);
  }

 private:
  PairFilter filter_;
};

class BulletWorld::World : public btDiscreteDynamicsWorld {
 public:
  World(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c, ContactFilter f)
      : btDiscreteDynamicsWorld(d, b, s, c), contacts_(std::move(f)) {}
  void solveConstraints(btContactSolverInfo& info) override {
    btDispatcher* d = getDispatcher();
    // By now the narrowphase has filled the manifolds and the solver has not read them, so a point
    // removed here pushes nothing in this step.
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) contacts_(*d->getManifoldByIndexInternal(i));
    btDiscreteDynamicsWorld::solveConstraints(info);
  }
  bool isPredictive(const btPersistentManifold* m) const {
    // Bullet's search returns the array's size when nothing matches.
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(m)) < m_predictiveManifolds.size();
  }
  int predictiveCount() const { return m_predictiveManifolds.size(); }

 private:
  ContactFilter contacts_;
};

namespace {
// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms (about 4 MB);
// the runs measured kept under a hundred at once. A pool that runs out takes more from the heap,
// so this only sizes what is kept ready.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}
}  // namespace

BulletWorld::BulletWorld(PairFilter pairs, ContactFilter contacts)
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<Filter>(std::move(pairs))) {
  world_ =
      std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), std::move(contacts));
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Scenery does not move unless told to; only moving objects' bounds are refreshed each step.
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Everything still in the world belongs to components, which remove themselves; what is left
  // here (a world torn down with them) is only detached, never deleted.
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
  auto& objects = world_->getCollisionObjectArray();
  // Bullet fills a removed slot with the last object, so a forward walk would skip some.
  for (int i = objects.size() - 1; i >= 0; --i) world_->removeCollisionObject(objects[i]);
  world_.reset();
}

btDiscreteDynamicsWorld& BulletWorld::world() { return *world_; }

bool BulletWorld::isPredictive(const btPersistentManifold* m) const {
  return world_->predictiveCount() > 0 && world_->isPredictive(m);
}

void BulletWorld::refilter(btCollisionObject& object) {
  // Re-adding the object makes the broadphase find its overlaps afresh.
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    // Removal destroys the proxy, so its group and mask are read first.
    int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
    world_->removeCollisionObject(&object);
    // A rigid body has to come back through addRigidBody to be moved by the step, not merely
    // collided with.
    if (auto* rb = btRigidBody::upcast(&object))
      world_->addRigidBody(rb, group, mask);
    else
      world_->addCollisionObject(&object, group, mask);
  }
}

}  // namespace tumble
