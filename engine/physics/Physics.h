#pragma once
// The physics queries and world settings game code reaches for, on the current engine's world.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace tumble {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Nearest collider along the ray (direction need not be unit), or none. Triggers count unless
  /// told otherwise; a ray starting inside a collider does not hit it.
  static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                           LayerMask mask = LayerMask::defaultRaycastLayers(),
                                           QueryTriggers triggers = QueryTriggers::Collide);
  /// Every collider along the ray, once each, nearest first.
  static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            LayerMask mask = LayerMask::defaultRaycastLayers(),
                                            QueryTriggers triggers = QueryTriggers::Collide);
  /// Every collider overlapping the sphere, once each: deepest overlap first, ties in order of
  /// creation. The pointers live until the end of the frame at least.
  static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::all(),
                                              QueryTriggers triggers = QueryTriggers::Collide);
  /// Stops (ignore = true) or restarts contacts between two colliders.
  static void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider& a, const Collider& b);
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static Vec3 gravity();
  static void setGravity(const Vec3& g);
};

}  // namespace tumble
