#pragma once
// What a behaviour is told about a contact, from its own side of the pair.
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  /// World position on the other collider's surface.
  Vec3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vec3 normal;
  /// Negative when the surfaces overlap (units).
  float separation = 0;
};

/// Valid during the callback it is handed to; the pointers live until the end of the frame.
struct Collision {
  /// This side's collider.
  Collider* thisCollider = nullptr;
  /// The other side: its collider, its body (null for scenery) and its object.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  SceneObject* object = nullptr;
  /// Velocity of this body minus that of the other (units/s), both taken before the physics step in
  /// which the contact began: the speed of the impact, not what is left after it. For a stay or
  /// an exit, taken before the present step.
  Vec3 relativeVelocity;
  /// At least one point for enter and stay; none for exit.
  std::vector<ContactPoint> contacts;
};

}  // namespace tumble
