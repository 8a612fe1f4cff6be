#include "game/ragdoll/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void DontGoThroughThings::start() {
  rigidbody_ = getComponent<Rigidbody>();
  collider_ = getComponent<Collider>();
  if (rigidbody_) previousPosition = currentPosition(*rigidbody_);
  if (collider_) {
    Vec3 e = collider_->bounds().extents;
    minimumExtent = std::min({e.x, e.y, e.z});
  }
  partialExtent = minimumExtent * (1 - skinWidth);
  sqrMinimumExtent = minimumExtent * minimumExtent;
}

// Runs before each physics step, so the move it checks is the one the last step made.
void DontGoThroughThings::fixedUpdate() {
  Rigidbody* body = rigidbody_.get();
  if (!body || !collider_) return;
  // A posed (kinematic) part goes where the pose or the spawn puts it.
  Vec3 movement = body->isKinematic() ? Vec3{} : body->position() - previousPosition;
  float sqr = movement.sqrLength();
  if (sqr > sqrMinimumExtent) {
    float distance = std::sqrt(sqr);
    auto hit = PhysicsWorld::current().raycast(previousPosition, movement / distance, distance, layerMask,
                                               QueryTriggers::Collide);
    if (hit) {
      if (!hit->collider || hit->collider->isDestroyRequested()) return;
      if (hit->collider->isTrigger()) {
        for (Behaviour* b : hit->collider->object().getComponents<Behaviour>()) b->onTriggerEnter(*collider_);
      } else {
        body->setPosition(hit->point - (movement / distance) * partialExtent);
      }
    }
  }
  previousPosition = currentPosition(*body);
}

Vec3 DontGoThroughThings::currentPosition(const Rigidbody& body) const {
  // A kinematic body's pose in the physics world lags its Transform until the next step; the
  // Transform is where the part is.
  return body.isKinematic() ? transform().position() : body.position();
}

}  // namespace tumble
