#pragma once
// A ray cast's hit.
#include "engine/core/Math.h"

namespace tumble {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point;
  /// Unit surface normal at the point, facing the ray.
  Vec3 normal;
  /// Units from the ray's origin.
  float distance = 0;
  /// The collider hit; lives until the end of the frame at least.
  Collider* collider = nullptr;
  /// Its body, or null for scenery.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace tumble

namespace tumble {
/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };
}  // namespace tumble
