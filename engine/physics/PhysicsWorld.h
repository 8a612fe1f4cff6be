#pragma once
// The physics world: an engine service over one Bullet world, made on first use
// (`PhysicsWorld::current()`). Rigidbodies, colliders and joints join and leave it by themselves
// as they are enabled and disabled.
//
// Each engine fixed step (`fixedStep`), in order: poses moved by game code are taken over
// (teleports of dynamic bodies, moves of kinematic ones), motors and springs are applied, Bullet
// steps exactly once by the fixed step, dynamic bodies write their world pose into their
// Transforms, then joints that carried more than their break force or torque break, and finally
// contact, trigger and joint-break messages are delivered.
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btPersistentManifold;
class btTransform;

namespace tumble {

class BulletWorld;
class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld : public EngineService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine, made on first use.
  static PhysicsWorld& current();

  const PhysicsSettings& settings() const { return settings_; }
  void applySettings(const PhysicsSettings& settings);
  Vec3 gravity() const { return settings_.gravity; }
  void setGravity(const Vec3& g);
  bool layersCollide(int a, int b) const { return settings_.layers.collide(a, b); }
  void setLayersCollide(int a, int b, bool collide);
  /// Stops (or restarts) contacts between two colliders. Fast bodies swept against the world
  /// (continuous collision) still stop at an ignored collider unless it is the only collider of
  /// its object and the sweeping body has only one.
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool isIgnoring(const Collider& a, const Collider& b) const;

  /// How far the frame has run past the last physics step, as a fraction of the fixed step (0..1).
  float interpolationFraction() const;
  /// Physics steps taken.
  uint64_t stepCount() const { return steps_; }

  /// Nearest hit along the ray, or none. `maxDistance` is capped at 1e6 units.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers);
  /// Every collider the ray crosses, nearest first (equal distances: the collider made first).
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                     QueryTriggers triggers);
  /// Every collider overlapping the sphere, once each, deepest overlap first (the collider whose
  /// surface reaches furthest towards the centre), equal ones in order of creation.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers);
  /// Whether any collider for which `which` is true overlaps the sphere. Only those colliders are
  /// tested exactly, so this is much cheaper than looking through `overlapSphere`'s list.
  bool overlapsSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                      const std::function<bool(const Collider&)>& which);

  void fixedStep(double dt) override;

  // Called by the components themselves.
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void kinematicChanged(Rigidbody& rb);
  void teleport(Rigidbody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void unbuildJoint(Joint& j);
  /// Makes the joint take hold if both its bodies are in the world.
  void buildJoint(Joint& j);

  /// The collider a Bullet object stands for (`childIndex`: the compound child, or -1). Internal.
  static Collider* colliderOf(const btCollisionObject& object, int childIndex);
  /// Whether any collider the Bullet object stands for passes `test` (queries skip the exact
  /// shape test of objects none of whose colliders they could answer with). Internal.
  static bool anyColliderOf(const btCollisionObject& object, const std::function<bool(const Collider&)>& test);
  /// Whether a query with `mask` and `triggers` answers with `collider`. Internal.
  static bool queryAccepts(const Collider& collider, LayerMask mask, QueryTriggers triggers);

 private:
  struct Breaking {
    Ref<Joint> joint;
    float force;
  };
  bool pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
  bool collidersInteract(const Collider& a, const Collider& b) const;
  void filterContacts(btPersistentManifold& m) const;
  void makeBulletWorld();
  void startAfreshIfEmpty();
  void flush();
  void prepareQuery();
  void place(Collider& c, Rigidbody* owner);
  void unplace(Collider& c);
  void rebuildShape(Rigidbody& rb);
  /// The body now stands at `pose` without having moved there: no interpolation, no move target.
  void settlePose(Rigidbody& rb, const btTransform& pose);
  void followTransform(Rigidbody& rb);
  /// Lets a body held fast to the world by an unbreakable joint fall asleep a quarter of a second
  /// after it stopped.
  void sleepWhenStill(Rigidbody& rb);
  void syncBodies(double dt);
  void syncScenery();
  void writeBack();
  void checkJoints();
  void followTriggers();
  void deliverBreaks();
  void refilterAll();
  void refilterCollider(const Collider& c);
  void forgetIgnores(const Collider& c);
  friend class Collider;

  PhysicsSettings settings_;
  std::unique_ptr<BulletWorld> bullet_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  std::vector<Rigidbody*> order_;  // scratch: bodies to write back, parents first
  /// The pairs told to ignore each other, the lower instance id first: looked up by the pair
  /// filter for every pair of bounds that meet, so in constant time.
  struct PairHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
      return std::hash<uint64_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
  };
  std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> ignored_;
  ContactTracker contacts_;
  std::vector<Breaking> breaking_;
  bool dirty_ = false;
  bool aabbsStale_ = false;
  bool used_ = false;  // something was in the Bullet world since it was made
  uint64_t steps_ = 0;
};

}  // namespace tumble
