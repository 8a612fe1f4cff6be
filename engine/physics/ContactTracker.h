#pragma once
// Turns the contact manifolds Bullet keeps into begin/stay/end messages: once per collider pair
// per step, read after the step, and delivered after all of them are known, so a handler may
// change the world freely. Internal to engine/physics.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btPersistentManifold;

namespace tumble {

class Behaviour;
class BulletWorld;
class Collider;

class ContactTracker {
 public:
  /// Reads this step's touching pairs and works out what began, stayed and ended.
  void collect(BulletWorld& world);
  /// Calls the behaviours: collisions first, then triggers, each in pair order (by creation).
  void deliver();
  /// A collider left the world: its pairs end without messages.
  void forget(const Collider& c);

  /// Surfaces closer than this (units) touch.
  static constexpr float kTouchDistance = 0.005f;

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Touch {
    Collider* a;  ///< the one created first
    Collider* b;
    bool trigger;
    uint32_t first = 0, count = 0;  ///< into points_, seen from a
  };
  struct Point {
    Vec3 onA, onB;  ///< on each surface
    Vec3 normal;    ///< from b towards a
    float separation;
  };
  struct Raw {
    uint64_t ka, kb;  ///< the colliders' instance ids: the sort key
    uint32_t seq;     ///< keeps Bullet's point order within a pair
    Collider* a;
    Collider* b;
    Point point;
  };
  struct Pending {
    Phase phase;
    Touch touch;
  };
  void deliverCollision(Phase phase, const Touch& t, Collider& self, Collider& other, float sign);
  void deliverTrigger(Phase phase, Collider& self, Collider& other);

  std::vector<Raw> raw_;
  std::vector<Point> points_;
  std::vector<Touch> current_, previous_;
  std::vector<Pending> pending_;
  std::vector<Behaviour*> scratch_;
};

}  // namespace tumble
