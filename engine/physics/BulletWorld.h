#pragma once
// Owner of one Bullet dynamics world and the parts it is made of (configuration, dispatcher,
// broadphase, solver). Adds two hooks: a pair filter asked whenever two objects' bounds first
// overlap, and a contact filter run on the contact points just before the solver, for pairs a
// broadphase cannot tell apart (the children of compound shapes). Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

namespace tumble {

class BulletWorld {
 public:
  /// Whether two collision objects may touch at all.
  using PairFilter = std::function<bool(const btCollisionObject&, const btCollisionObject&)>;
  /// Runs over every contact manifold before the solver; may remove points.
  using ContactFilter = std::function<void(btPersistentManifold&)>;

  BulletWorld(PairFilter pairs, ContactFilter contacts);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world();
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  /// Contact manifolds Bullet made this step only to catch fast bodies; not real contacts.
  bool isPredictive(const btPersistentManifold* m) const;
  /// Drops the pairs of `object` so the pair filter is asked again.
  void refilter(btCollisionObject& object);

 private:
  class Filter;
  class World;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<World> world_;
};

}  // namespace tumble
