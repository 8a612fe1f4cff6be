/*
 * Forwards static calls to the PhysicsWorld of the current engine and keeps no state of its own,
 * so the results and side effects are those of that world and an engine has to be current.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace tumble {

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
  return PhysicsWorld::current().raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  return PhysicsWorld::current().raycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  return PhysicsWorld::current().overlapSphere(center, radius, mask, triggers);
}

void Physics::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  PhysicsWorld::current().ignoreCollision(a, b, ignore);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
  return PhysicsWorld::current().isIgnoring(a, b);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores which layers do collide, so the flag is turned round: ignore = true stores
  // collide = false.
  PhysicsWorld::current().setLayersCollide(layerA, layerB, !ignore);
}

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }
// Also wakes the bodies in the world, so sleeping ones respond to the new pull.
void Physics::setGravity(const Vec3& g) { PhysicsWorld::current().setGravity(g); }

}  // namespace tumble
